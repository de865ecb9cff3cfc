/*
 * Wraps a save in a closure that owns both callbacks and reruns the save after an ErroreVB while
 * the DEBUG switch is on; exceptions of other types pass straight through.
 */
#include "TentativiDebug.h"

#include "ErroreVB.h"
#include "MsgBox.h"
#include "RigaComando.h"

namespace {

constexpr int TentativiMassimi = 3;

} // namespace

std::function<void()> ConTentativiDebug(std::function<void()> salva, std::function<void()> annulla)
{
    return [salva = std::move(salva), annulla = std::move(annulla)] {
        for (int tentativo = 1;; ++tentativo) {
            try {
                salva();
                return;
            } catch (const ErroreVB& e) {
                if (!RigaComando::Debug() || tentativo == TentativiMassimi)
                    throw;
                // The pending work is dropped before the box opens, so nothing stays half done
                // while it waits for the user.
                annulla();
                MsgBox(e.Description());
            }
        }
    };
}
