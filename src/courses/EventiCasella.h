#pragma once
// Event filters of the course form's boxes: the handlers of gaining and losing the
// focus, and boxes that take no typed key.
#include <functional>

class QWidget;

// Calls `entrata` when the box gains the focus and `uscita` when it loses it; either
// may be empty.
void SuFuoco(QWidget& casella, std::function<void()> entrata, std::function<void()> uscita);

// Swallows every key typed into the box (characters, Backspace, Enter) while
// `rifiuta` answers true; moving the caret still works.
void RifiutaTasti(QWidget& casella, std::function<bool()> rifiuta);
