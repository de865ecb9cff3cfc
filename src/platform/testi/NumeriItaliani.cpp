#include "NumeriItaliani.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// What a numeric Format pattern asks for.
struct Modello {
    int interiMinimi = 0;     // "0"s before the point
    bool raggruppa = false;   // a "," before the point
    bool punto = false;       // the pattern has a decimal point
    int decimaliMinimi = 0;   // "0"s after the point
    int decimaliMassimi = 0;  // "0"s and "#"s after the point
};

Modello leggiModello(const QString& modello)
{
    Modello m;
    bool dopoPunto = false;
    for (const QChar c : modello) {
        if (c == u'.' && !dopoPunto) {
            dopoPunto = m.punto = true;
        } else if (!dopoPunto) {
            m.raggruppa = m.raggruppa || c == u',';
            m.interiMinimi += c == u'0';
        } else if (c == u'0' || c == u'#') {
            ++m.decimaliMassimi;
            m.decimaliMinimi += c == u'0';
        }
    }
    return m;
}

bool soloZeri(const QString& cifre)
{
    return std::all_of(cifre.begin(), cifre.end(), [](QChar c) { return c == u'0'; });
}

// A value rounded to a number of decimals, in decimal digits.
struct Cifre {
    bool negativo = false;
    QString interi;    // no leading zeros: "" for a zero integer part
    QString decimali;  // exactly the decimals asked for
};

// Adds one unit in the last place of a string of digits; true when it carries out.
bool incrementa(QString& cifre)
{
    for (qsizetype i = cifre.size() - 1; i >= 0; --i) {
        if (cifre[i] != u'9') {
            cifre[i] = QChar(cifre[i].unicode() + 1);
            return false;
        }
        cifre[i] = u'0';
    }
    return true;
}

// Rounds half away from zero on the value's 15 significant digits, as VB does: the
// binary double nearest 2.675 lies below it, yet shows and rounds as 2.675.
Cifre arrotondaDecimale(double valore, int decimali)
{
    const QString scientifico = QString::number(std::fabs(valore), 'e', 14);  // d.ddd…e±x
    const qsizetype e = scientifico.indexOf(u'e');
    QString cifre = scientifico.left(1) + scientifico.mid(2, e - 2);
    qsizetype punto = scientifico.mid(e + 1).toInt() + 1;  // digits before the point
    if (punto < 0) {
        cifre.prepend(QString(-punto, u'0'));
        punto = 0;
    }
    const qsizetype tenute = punto + decimali;
    if (tenute > cifre.size())
        cifre.append(QString(tenute - cifre.size(), u'0'));
    const bool suPerMeta = tenute < cifre.size() && cifre[tenute] >= u'5';
    cifre.truncate(tenute);
    if (suPerMeta && incrementa(cifre)) {
        cifre.prepend(u'1');
        ++punto;
    }

    Cifre r;
    r.interi = cifre.left(punto);
    while (r.interi.startsWith(u'0'))
        r.interi.remove(0, 1);
    r.decimali = cifre.mid(punto);
    r.negativo = valore < 0 && !(r.interi.isEmpty() && soloZeri(r.decimali));
    return r;
}

QString raggruppaMigliaia(const QString& interi, QChar separatore)
{
    QString r;
    for (qsizetype i = 0; i < interi.size(); ++i) {
        if (i > 0 && (interi.size() - i) % 3 == 0)
            r.append(separatore);
        r.append(interi[i]);
    }
    return r;
}

QString formattaCon(double valore, const QString& modello, std::optional<QChar> migliaia,
                    QChar virgola)
{
    if (!std::isfinite(valore))
        return {};
    const Modello m = leggiModello(modello);
    Cifre c = arrotondaDecimale(valore, m.decimaliMassimi);

    if (c.interi.size() < m.interiMinimi)
        c.interi.prepend(QString(m.interiMinimi - c.interi.size(), u'0'));
    while (c.decimali.size() > m.decimaliMinimi && c.decimali.endsWith(u'0'))
        c.decimali.chop(1);

    QString testo = c.negativo ? QStringLiteral("-") : QString();
    testo += m.raggruppa && migliaia ? raggruppaMigliaia(c.interi, *migliaia) : c.interi;
    if (m.punto)
        testo += virgola + c.decimali;
    return testo;
}

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Moves `i` past the digits that start there; returns how many there were.
qsizetype saltaCifre(const QString& s, qsizetype& i)
{
    const qsizetype inizio = i;
    while (i < s.size() && cifra(s[i]))
        ++i;
    return i - inizio;
}

// The digits that start at `i`, moving `i` past them.
QString prendiCifre(const QString& s, qsizetype& i)
{
    const qsizetype inizio = i;
    return s.mid(inizio, saltaCifre(s, i));
}

// The integer part of an Italian number at `i`, with or without "." groups, as plain
// digits; nothing when a "." is out of place.
std::optional<QString> leggiInteri(const QString& s, qsizetype& i)
{
    QString cifre = prendiCifre(s, i);
    if (i < s.size() && s[i] == u'.' && (cifre.isEmpty() || cifre.size() > 3))
        return std::nullopt;
    while (i < s.size() && s[i] == u'.') {
        const QString gruppo = prendiCifre(s, ++i);
        if (gruppo.size() != 3)
            return std::nullopt;
        cifre += gruppo;
    }
    return cifre;
}

// Blanks that VB's Val ignores wherever they stand.
bool ignoratoDaVal(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

QChar segnoIn(const QString& s, qsizetype i)
{
    return i < s.size() && (s[i] == u'+' || s[i] == u'-') ? s[i] : QChar();
}

// The end of the longest prefix of `s` that Val reads as a number.
qsizetype fineNumeroVal(const QString& s)
{
    qsizetype i = segnoIn(s, 0).isNull() ? 0 : 1;
    saltaCifre(s, i);
    if (i < s.size() && s[i] == u'.') {
        ++i;
        saltaCifre(s, i);
    }
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        qsizetype j = i + 1;
        if (!segnoIn(s, j).isNull())
            ++j;
        if (saltaCifre(s, j) > 0)
            i = j;
    }
    return i;
}

template <typename T>
std::optional<T> arrotondaEntro(double valore, double minimo, double massimo)
{
    const double r = NumeriIt::ArrotondaBanche(valore);
    if (!(r >= minimo && r <= massimo))
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

namespace NumeriIt {

QString Formatta(double valore, const QString& modello)
{
    return formattaCon(valore, modello, QChar(u'.'), u',');
}

QString FormattaPerFile(double valore, const QString& modello)
{
    return formattaCon(valore, modello, std::nullopt, u'.');
}

std::optional<double> Leggi(const QString& testo)
{
    const QString s = testo.trimmed();
    const qsizetype lunghezzaSegno = segnoIn(s, 0).isNull() ? 0 : 1;
    qsizetype i = lunghezzaSegno;
    const std::optional<QString> interi = leggiInteri(s, i);
    if (!interi)
        return std::nullopt;
    QString decimali;
    if (i < s.size() && s[i] == u',')
        decimali = prendiCifre(s, ++i);
    if (i != s.size() || (interi->isEmpty() && decimali.isEmpty()))
        return std::nullopt;
    // The same number in the C locale's form, which toDouble reads.
    const QString numero = s.left(lunghezzaSegno) + *interi + u'.' + decimali;
    const double valore = numero.toDouble();
    if (!std::isfinite(valore))
        return std::nullopt;
    return valore;
}

double Val(const QString& testo)
{
    QString s = testo;
    s.removeIf(ignoratoDaVal);
    QString numero = s.left(fineNumeroVal(s));
    numero.replace(QChar(u'd'), QChar(u'e'), Qt::CaseInsensitive);  // VB's "1D3" is 1e3
    // A prefix with no digit ("", "-", ".") fails and gives 0; toDouble gives an
    // infinity beyond the double range.
    return numero.toDouble();
}

double ArrotondaBanche(double valore)
{
    // The fraction and the halving are exact in binary, so a half is recognised as such.
    if (std::fabs(valore - std::trunc(valore)) == 0.5)
        return 2.0 * std::round(valore / 2.0);
    return std::round(valore);
}

std::optional<std::int64_t> CLngSicuro(double valore)
{
    return arrotondaEntro<std::int64_t>(valore, -2147483648.0, 2147483647.0);
}

std::optional<int> CIntSicuro(double valore)
{
    return arrotondaEntro<int>(valore, -32768.0, 32767.0);
}

std::int64_t CLng(double valore)
{
    const auto r = CLngSicuro(valore);
    Q_ASSERT_X(r, "NumeriIt::CLng", "value outside VB's Long");
    return r.value_or(0);
}

int CInt(double valore)
{
    const auto r = CIntSicuro(valore);
    Q_ASSERT_X(r, "NumeriIt::CInt", "value outside VB's Integer");
    return r.value_or(0);
}

} // namespace NumeriIt
