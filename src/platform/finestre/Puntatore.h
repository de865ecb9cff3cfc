#pragma once
// The screen's mouse pointer, as VB's Screen.MousePointer: set, not stacked, so one
// call to PuntatoreNormale always gives the arrow back whatever was set before.
namespace Puntatore {

void Clessidra();
void Normale();

} // namespace Puntatore
