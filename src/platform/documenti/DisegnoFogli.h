#pragma once
// The sheets of the word processor's documents as the PDF and the printer get them: each
// document with all its sheets, in order, every sheet with its header and footer in the
// margins and the pictures of the first sheet in front of its text. The drawing is in the
// layout's dots whatever the device's resolution.
#include <vector>

class DocumentoTesti;
class QPagedPaintDevice;

// False when the device cannot be painted on.
bool DisegnaFogli(QPagedPaintDevice& dispositivo, const std::vector<const DocumentoTesti*>& documenti);
