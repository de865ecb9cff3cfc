#pragma once
// The one-byte key with which the server credential [CONNESSIONE] PWD is stored: every
// Windows-1252 byte of it combined by exclusive or with this key. Whoever prepares an
// installation's INI file scrambles the credential with the same key (the routine
// DecodificaStringa does both). Letters and digits stay printable, non-blank
// characters, so the INI reader's trimming never eats a part of the credential.
#include <cstdint>

constexpr std::uint8_t ChiaveCredenzialeServer = 0x1F;
