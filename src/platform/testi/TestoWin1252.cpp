/*
 * Converts text between Windows-1252 bytes and QString, and reads and writes files of lines in
 * that encoding. LettoreRighe takes the file's bytes into memory in apri, then cuts and decodes
 * one line per leggiRiga, so apri comes first and fine is checked before each read. LeggiRigheFile
 * runs that loop; ScriviRigheFile goes the other way, encoding all the lines before the file is
 * touched.
 */
#include "TestoWin1252.h"

#include "FileSostitutivo.h"
#include "LetturaLimitata.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

// Code points of the bytes 0x80..0x9F; the five bytes Windows-1252 leaves undefined
// stand for the C1 control of the same number, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kSpeciali = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr char16_t kPrimoSpeciale = 0x80;
constexpr char16_t kDopoSpeciali = 0xA0;
constexpr char kSostituto = '?';

char16_t carattereDelByte(unsigned char b)
{
    // Only this range needs the table: 0x80 takes entry 0, U+20AC. Elsewhere the byte and its code
    // point are the same number.
    if (b >= kPrimoSpeciale && b < kDopoSpeciali)
        return kSpeciali[b - kPrimoSpeciale];
    return b;
}

std::optional<char> byteDelCarattere(char32_t c)
{
    if (c < kPrimoSpeciale || (c >= kDopoSpeciali && c <= 0xFF))
        return static_cast<char>(c);
    // The position in the table gives the byte back: U+20AC at index 0 becomes 0x80. U+0080 itself
    // is not in the table, so it has no byte.
    const auto trovato = std::find(kSpeciali.begin(), kSpeciali.end(), c);
    if (trovato == kSpeciali.end())
        return std::nullopt;
    return static_cast<char>(kPrimoSpeciale + std::distance(kSpeciali.begin(), trovato));
}

// The file's bytes from `inizio` up to the next CR, or to the end.
qsizetype fineRiga(const QByteArray& dati, qsizetype inizio)
{
    // Only a CR ends a line; a lone LF stays in the line's text.
    const qsizetype cr = dati.indexOf('\r', inizio);
    return cr < 0 ? dati.size() : cr;
}

} // namespace

namespace Win1252 {

QString decodifica(const QByteArray& byte)
{
    // One byte gives exactly one UTF-16 unit, so the loop fills every position left uninitialized
    // here.
    QString testo(byte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < byte.size(); ++i)
        testo[i] = QChar(carattereDelByte(static_cast<unsigned char>(byte[i])));
    return testo;
}

QByteArray codifica(const QString& testo)
{
    QByteArray byte;
    byte.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // A character beyond the basic plane (two UTF-16 units) is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate()) {
            byte.append(kSostituto);
            ++i;
        } else {
            // Half a surrogate pair standing alone also becomes one "?".
            byte.append(c.isSurrogate() ? kSostituto : byteDelCarattere(c.unicode()).value_or(kSostituto));
        }
    }
    return byte;
}

bool rappresentabile(char32_t carattere)
{
    return byteDelCarattere(carattere).has_value();
}

} // namespace Win1252

LettoreRighe::LettoreRighe(const QString& percorso) : percorso_(percorso) {}

bool LettoreRighe::apri()
{
    LetturaLimitata::Lettura lettura = LetturaLimitata::Leggi(percorso_, LetturaLimitata::MassimoRighe);
    dati_ = std::move(lettura.byte);
    // Calling apri again starts over from the first line.
    pos_ = 0;
    switch (lettura.esito) {
    case LetturaLimitata::Esito::Letto:
        errore_.clear();
        break;
    case LetturaLimitata::Esito::Mancante:
        errore_ = QStringLiteral("File non trovato");
        break;
    case LetturaLimitata::Esito::Illeggibile:
        errore_ = QStringLiteral("Impossibile leggere il file");
        break;
    }
    return lettura.letta();
}

bool LettoreRighe::fine() const
{
    // The position can stand one past the size, after a last line with no CR, so an equality test
    // would miss the end.
    return pos_ >= dati_.size();
}

// At the end of the file it gives "" (VB stopped with "Input past end of file").
QString LettoreRighe::leggiRiga()
{
    const qsizetype fine = fineRiga(dati_, pos_);
    const QString riga = Win1252::decodifica(dati_.mid(pos_, fine - pos_));
    pos_ = fine + 1;
    // The LF of a CR LF pair belongs to the line ending: in "a\r\nb" the position goes from 0 to
    // 2, then to 3, where "b" starts.
    if (pos_ < dati_.size() && dati_[pos_] == '\n')
        ++pos_;
    return riga;
}

QString LettoreRighe::errore() const
{
    return errore_;
}

QStringList LeggiRigheFile(const QString& percorso, bool* ok)
{
    LettoreRighe lettore(percorso);
    const bool aperto = lettore.apri();
    if (ok)
        *ok = aperto;
    QStringList righe;
    // A line ending at the very end of the file adds no empty line: "a\r\n" gives one line,
    // "a\r\n\r\n" two.
    while (!lettore.fine())
        righe.append(lettore.leggiRiga());
    return righe;
}

QByteArray ByteDelleRighe(const QStringList& righe)
{
    QByteArray byte;
    // The last line gets its CR LF too, so lines appended later start on their own line.
    for (const QString& riga : righe)
        byte.append(Win1252::codifica(riga)).append("\r\n");
    return byte;
}

bool ScriviRigheFile(const QString& percorso, const QStringList& righe, bool aggiungi)
{
    const QByteArray byte = ByteDelleRighe(righe);
    return aggiungi ? AggiungiAlFile(percorso, byte) : ScriviSostituendo(percorso, byte);
}
