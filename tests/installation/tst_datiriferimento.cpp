// The reference data set shipped for tests and the demo installation, read as plain
// files: their '#'-record format, field counts and keys, value rules, and the
// cross-references without which the program cannot install, open an application or
// enter a course.
#include "TestoWin1252.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <iterator>

namespace {

// One row drives several checks: cartelle() expects the file by name, formato() checks its field
// count, heading and key, and recordDi() finds it by its base name. "registro/oper.tx1" is
// therefore the table "oper" everywhere below. Base names must stay unique across the three
// folders, because fileDi() returns the first match.
struct FileDati {
    const char* percorso; // under the data folder
    // formato() demands exactly this number, so a column added to a file must be counted here too.
    int campi;            // fields of every record: the columns loaded by position
    // Azione has 4 fields and a key of 3, so its last field is free text. AzioneDestin has 4 and
    // 4, so the whole record is the key and a repeated line is a duplicate.
    int chiave;           // leading fields that make the key
    // When true, formato() checks and removes the first line, and recordDi() starts from the
    // second.
    bool intestazione;    // first line "INSTALLAZIONE" (decoding and seed files)
};

// Decoding tables loaded at start-up (tables without a port table are absent on
// purpose), the seed of the tables that no file loads, and the registry files.
const FileDati Elenco[] = {
    {"reference/Asse.txt", 2, 1, true},
    {"reference/Prov_Asse.txt", 2, 2, true},
    {"reference/AttEcono.txt", 2, 1, true},
    {"reference/Azione.txt", 4, 3, true},
    {"reference/Prov_Azione.txt", 4, 4, true},
    {"reference/AzioneDestin.txt", 4, 4, true},
    {"reference/AzioneScolari.txt", 4, 4, true},
    {"reference/CentroCosto.txt", 2, 1, true},
    {"reference/CentroCostoSpesa.txt", 3, 2, true},
    {"reference/Certif.txt", 2, 1, true},
    {"reference/Comparto.txt", 3, 2, true},
    {"reference/Comuni.txt", 6, 1, true},
    {"reference/Comuni_Quartieri.txt", 3, 2, true},
    {"reference/Destin.txt", 2, 1, true},
    {"reference/Metadati.txt", 3, 1, true},
    {"reference/Legami.txt", 5, 2, true},
    {"reference/Misura.txt", 3, 2, true},
    {"reference/Prov_Misura.txt", 3, 3, true},
    {"reference/Province.txt", 4, 1, true},
    {"reference/ProvinceLoghiIndir.txt", 7, 1, true},
    {"reference/Qualifica.txt", 2, 1, true},
    {"reference/Regioni.txt", 2, 1, true},
    {"reference/Scolari.txt", 2, 1, true},
    {"reference/Settore.txt", 2, 1, true},
    {"reference/StatiEsteri.txt", 3, 1, true},
    {"reference/TipoCompo.txt", 2, 1, true},
    {"reference/TipoOper.txt", 3, 2, true},
    {"seed/DB_T_ATECO_2007.txt", 5, 1, true},
    {"seed/Finalita.txt", 2, 1, true},
    {"seed/T_AreaProfessionale.txt", 2, 1, true},
    {"seed/T_SottoAreaProfessionale.txt", 3, 2, true},
    {"seed/T_AreaSottoarea.txt", 3, 2, true},
    {"seed/ParamTLR.txt", 3, 1, true},
    {"seed/AreeTerritoriali.txt", 2, 1, true},
    {"registro/oper.tx1", 13, 2, false},
    {"registro/compo.tx1", 16, 3, false},
    {"registro/Operatori.txt", 5, 2, false},
    {"registro/Componenti.txt", 17, 3, false},
};

// Expected in the reference folder beside the tables. It has no row in Elenco because it is not
// read as records: only its presence is checked.
const QString FileFlag = QStringLiteral("installa.tab");
// The only characters beyond ASCII that the data may hold: a file saved in another
// encoding shows up as other characters.
const QString LettereAccentate = QStringLiteral("ÀÈÉÌÒÙàèéìòù");

// The data folder comes from the environment, so the same test can be pointed at another copy.
// With the variable unset the string is empty and paths resolve against the working directory.
QString cartellaDati()
{
    return qEnvironmentVariable("QZ_DATA_DIR");
}

// A name that is not in the table ends the whole run. A mistyped table name in a test row would
// otherwise yield no records, and a loop over no records passes without checking anything.
const FileDati& fileDi(const QString& tabella)
{
    for (const FileDati& f : Elenco)
        if (QFileInfo(QString::fromLatin1(f.percorso)).completeBaseName() == tabella)
            return f;
    qFatal("tabella sconosciuta: %s", qPrintable(tabella));
}

// A file that cannot be opened gives the same empty array as an empty one. formato() turns both
// into a failure with a message, while the functions built on this one merely see no lines.
QByteArray contenuto(const FileDati& f)
{
    QFile file(QDir(cartellaDati()).filePath(QString::fromLatin1(f.percorso)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList righe(const FileDati& f)
{
    // The terminator of the last line leaves one empty piece at the end of the split, and only
    // that piece is dropped. A blank line at the end of the file therefore survives, and fails the
    // field count in formato().
    QStringList r = Win1252::decodifica(contenuto(f)).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// "#f0#,#f1#,...": the fields, or nothing when the line is not such a record. A field
// holding "#" can only come from a malformed line.
QStringList separa(const QString& riga)
{
    // The length test matters for a line made of a single "#", which both starts and ends with the
    // mark and would otherwise pass as a record with one empty field.
    if (riga.size() < 2 || !riga.startsWith(u'#') || !riga.endsWith(u'#'))
        return {};
    // With the outer marks removed, "#A#,##,#1#" becomes "A#,##,#1" and splits into "A", an empty
    // field and "1". Empty fields keep their place, so columns can be addressed by position.
    return riga.mid(1, riga.size() - 2).split(QStringLiteral("#,#"));
}

// Reads a table on its first request and keeps the parsed records for the rest of the run, since
// many test rows go back to the same few files.
const QList<QStringList>& recordDi(const QString& tabella)
{
    static QHash<QString, QList<QStringList>> letti;
    auto it = letti.find(tabella);
    if (it == letti.end()) {
        const FileDati& f = fileDi(tabella);
        QList<QStringList> record;
        const QStringList r = righe(f);
        // A line that is not a record is stored as an empty list, not skipped. Callers therefore
        // read fields with value(), which gives an empty string for a missing column where
        // indexing would go out of range.
        for (qsizetype i = f.intestazione ? 1 : 0; i < r.size(); ++i)
            record << separa(r[i].trimmed());
        it = letti.insert(tabella, record);
    }
    return *it;
}

// Key columns compare without regard to letter case, as the database does.
QString tupla(const QStringList& record, const QList<int>& colonne)
{
    // Builds one comparable string from the chosen columns, in the order given: fields "0" and
    // "a1" become "0", the separator and "A1". A column the record lacks counts as empty.
    QStringList valori;
    for (int c : colonne)
        valori << record.value(c).toUpper();
    // The separator is a control character, which formato() refuses inside a field, so "1","23"
    // and "12","3" cannot give the same key. One empty column gives an empty string, but two empty
    // columns give a string holding the separator; riferimenti() depends on this when it skips
    // empty values.
    return valori.join(u'\x1f');
}

// Turns a count into positions, 3 giving 0, 1, 2, so that a key length or a prefix length can be
// passed to tupla().
QList<int> primeColonne(int quante)
{
    QList<int> colonne;
    for (int i = 0; i < quante; ++i)
        colonne << i;
    return colonne;
}

// Field `colonna` of the records whose leading fields equal `prefisso`, sorted as the
// program's lists sort them.
QStringList selezione(const QString& tabella, const QStringList& prefisso, int colonna)
{
    // The prefix is compared field by field through tupla(), so it ignores letter case and a
    // prefix "1" does not match a first field "10". An empty prefix would select all the records.
    // No match gives an empty list, on which value(0) is an empty string.
    QStringList valori;
    for (const QStringList& r : recordDi(tabella))
        if (tupla(r, primeColonne(prefisso.size())) == tupla(prefisso, primeColonne(prefisso.size())))
            valori << r.value(colonna);
    // The order is that of text, not of numbers: "10" comes before "2". The first element is what
    // classificazioneDellaProvincia() takes as the lowest code.
    std::sort(valori.begin(), valori.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return valori;
}

// True if at least one record has the value in that column, ignoring letter case. An empty value
// would also match a record that lacks the column.
bool contiene(const QString& tabella, int colonna, const QString& valore)
{
    const auto& record = recordDi(tabella);
    return std::any_of(record.begin(), record.end(), [&](const QStringList& r) {
        return r.value(colonna).compare(valore, Qt::CaseInsensitive) == 0;
    });
}

// Returns copies of the seats whose group and number, the first two fields, equal the operator's.
// The whole operator record can be passed because its other fields are not looked at. An operator
// without seats gives an empty list.
QList<QStringList> sediDi(const QStringList& operatore)
{
    QList<QStringList> sedi;
    for (const QStringList& s : recordDi(QStringLiteral("compo")))
        if (tupla(s, {0, 1}) == tupla(operatore, {0, 1}))
            sedi << s;
    return sedi;
}

} // namespace

// The slots share nothing but the cache of recordDi(), so they can run singly and in any order.
// They still rest on each other in meaning: formato() guarantees the field count, upper case and
// unique keys, and the later checks compare values taking that shape for granted. When several
// fail together, formato() is the one to read first.
class TestDatiRiferimento : public QObject {
    Q_OBJECT
private slots:
    void cartelle_data();
    void cartelle();
    void formato_data();
    void formato();
    void valori_data();
    void valori();
    void riferimenti_data();
    void riferimenti();
    void righeNecessarie_data();
    void righeNecessarie();
    void classificazioneDellaProvincia_data();
    void classificazioneDellaProvincia();
    void intervalliDiSpesa();
    void sedeLegaleDiOgniOperatore();
    void luoghiDiNascita();
};

void TestDatiRiferimento::cartelle_data()
{
    QTest::addColumn<QString>("cartella");
    QTest::newRow("reference") << "reference";
    QTest::newRow("seed") << "seed";
    QTest::newRow("registro") << "registro";
}

// Exactly the expected files: a decoding file of a table the port lacks
// (Operatori.txt, Orari.txt, ...) would make the start-up load fail.
void TestDatiRiferimento::cartelle()
{
    QFETCH(QString, cartella);
    // The expected set is derived from Elenco, so adding a row there is enough to make the file
    // required here.
    QSet<QString> attesi;
    for (const FileDati& f : Elenco) {
        const QString percorso = QString::fromLatin1(f.percorso);
        // The slash is part of the comparison, so the folder name must match whole and not just as
        // the beginning of a longer one.
        if (percorso.startsWith(cartella + u'/'))
            attesi << QFileInfo(percorso).fileName();
    }
    if (cartella == QLatin1String("reference"))
        attesi << FileFlag;
    // Only plain files are listed: subfolders and hidden files do not count as unexpected.
    const QStringList presenti = QDir(QDir(cartellaDati()).filePath(cartella)).entryList(QDir::Files);
    // Compared as sets, so the listing order is irrelevant, while both a missing file and an extra
    // one fail.
    QCOMPARE(QSet<QString>(presenti.begin(), presenti.end()), attesi);
}

void TestDatiRiferimento::formato_data()
{
    QTest::addColumn<int>("indice");
    // The row carries the position in Elenco and takes its name from the path, so a failure shows
    // at once which file is at fault.
    for (int i = 0; i < int(std::size(Elenco)); ++i)
        QTest::newRow(Elenco[i].percorso) << i;
}

void TestDatiRiferimento::formato()
{
    QFETCH(int, indice);
    const FileDati& f = Elenco[indice];
    // The line endings are checked on the raw bytes, before decoding and splitting hide them.
    // Equal counts mean that no CR or LF stands alone: "A\nB\r\n" has one CR, one CR LF pair and
    // two LF, so it is refused although its end is right.
    const QByteArray byte = contenuto(f);
    QVERIFY2(!byte.isEmpty(), "file assente o vuoto");
    QVERIFY2(byte.endsWith("\r\n") && byte.count('\r') == byte.count("\r\n")
                 && byte.count('\n') == byte.count("\r\n"),
             "ogni riga deve finire con CR LF");

    // The heading is taken off the list here, so that the loop sees records only. If it were
    // missing, the first record would be taken in its place and the comparison would fail.
    QStringList r = righe(f);
    if (f.intestazione)
        QCOMPARE(r.takeFirst(), QStringLiteral("INSTALLAZIONE"));
    // A file holding the heading alone gets this far and fails here, because a table without rows
    // would pass the loop below unnoticed.
    QVERIFY2(!r.isEmpty(), "nessun record");

    // These two flags pick the file; the column is chosen in the loop. Only field 2 of Metadati
    // and field 14 of Componenti may hold lower case, and the other fields of those files follow
    // the common rule.
    const bool frasi = QString::fromLatin1(f.percorso).endsWith(QLatin1String("Metadati.txt"));
    const bool email = QString::fromLatin1(f.percorso).endsWith(QLatin1String("Componenti.txt"));
    QSet<QString> chiavi;
    for (const QString& riga : std::as_const(r)) {
        const QStringList campi = separa(riga.trimmed());
        // The bytes are kept in a variable because the pointer taken from them is used as the
        // failure message through the whole loop body; a pointer into a temporary would already be
        // dangling.
        const QByteArray riga8 = riga.toUtf8();
        const char* dove = riga8.constData();
        // A line that separa() rejects has no fields, so this one test catches both a malformed
        // line and a wrong number of columns.
        QVERIFY2(campi.size() == f.campi, dove);
        for (int i = 0; i < campi.size(); ++i) {
            const QString& c = campi[i];
            // A stray mark stays inside a field when the separators are wrong: "#A#B#" is read as
            // the single field "A#B".
            QVERIFY2(!c.contains(u'#') && c == c.trimmed() && !c.contains(QLatin1String("  ")), dove);
            // The lower limit refuses tabs and other control characters, and with them the
            // separator that tupla() puts between fields.
            for (QChar ch : c)
                QVERIFY2(ch >= u' ' && (ch.unicode() < 0x80 || LettereAccentate.contains(ch)), dove);
            // Names and descriptions are upper case, as the forms store typed text;
            // the questionnaire's sentences and the seats' e-mail addresses are the
            // exceptions.
            QVERIFY2(c == c.toUpper() || (frasi && i == 2) || (email && i == 14), dove);
            // Codes are cut at their first blank where a combo entry is read back.
            QVERIFY2(i >= f.chiave || !c.contains(u' '), dove);
        }
        // The key is built in upper case, so "a1" and "A1" in the key columns count as the same
        // key, as they would in the database.
        const QString chiave = tupla(campi, primeColonne(f.chiave));
        QVERIFY2(!chiavi.contains(chiave), qPrintable(QStringLiteral("chiave doppia: ") + riga));
        chiavi << chiave;
    }
}

void TestDatiRiferimento::valori_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("modello");
    // Needed where the number of digits is too loose a limit; valori() applies it after the
    // pattern.
    QTest::addColumn<qlonglong>("massimo"); // 0: no numeric bound

    // Accepts any number of digits but not an empty field, a sign or a decimal part.
    const QString numero = QStringLiteral("^\\d+$");
    const QString dueCifre = QStringLiteral("^\\d{1,2}$");
    // The field must begin with a visible character, so this refuses the empty description.
    const QString pieno = QStringLiteral("^\\S.*$");
    // One rule covers one column of one table. A column without a rule here is held only to the
    // general checks of formato() and to any reference listed in riferimenti_data().
    struct Regola {
        const char* tabella;
        int colonna;
        QString modello;
        qlonglong massimo;
    };
    // Patterns are anchored at the start and, but for the one on the territory names, at the end.
    // A trailing "?" on a group or class admits the empty field: a telephone may be "12/345" or
    // empty, but not "12/". The look-aheads refuse one exact word only: RVL fails as a province
    // code while RV passes, and "null" fails in any letter case while "nulla" passes.
    const Regola regole[] = {
        // Numeric columns: an empty or non-numeric field fails the load; the course
        // record keeps only two or three characters of some codes.
        {"AttEcono", 0, numero, 0},
        {"AzioneDestin", 3, QStringLiteral("^\\d{1,3}$"), 0},
        {"AzioneScolari", 3, dueCifre, 0},
        {"CentroCosto", 0, numero, 0},
        {"CentroCostoSpesa", 0, numero, 0},
        {"CentroCostoSpesa", 1, numero, 0},
        {"Certif", 0, dueCifre, 0},
        {"Comparto", 0, dueCifre, 0},
        {"Comparto", 1, numero, 0},
        {"Comuni_Quartieri", 1, numero, 0},
        {"Destin", 0, QStringLiteral("^\\d{1,3}$"), 0},
        {"Metadati", 0, numero, 0},
        {"Legami", 1, numero, 0},
        {"Legami", 3, numero, 0},
        {"Scolari", 0, dueCifre, 0},
        {"Settore", 0, dueCifre, 0},
        {"DB_T_ATECO_2007", 0, numero, 0},
        {"Finalita", 0, numero, 0},
        {"T_AreaProfessionale", 0, dueCifre, 0},
        {"T_SottoAreaProfessionale", 0, dueCifre, 0},
        {"T_SottoAreaProfessionale", 1, dueCifre, 0},
        {"T_AreaSottoarea", 0, dueCifre, 0},
        {"T_AreaSottoarea", 1, dueCifre, 0},
        {"ParamTLR", 1, QStringLiteral("^\\d+([.,]\\d+)?$"), 0},
        {"ParamTLR", 2, QStringLiteral("^\\d+([.,]\\d+)?$"), 0},
        // Codes and their formats.
        {"Comuni", 0, QStringLiteral("^\\S{1,6}$"), 0},
        {"Comuni", 3, QStringLiteral("^\\d{5}$"), 0},
        {"Comuni", 4, QStringLiteral("^[345]?$"), 0},
        {"Province", 0, QStringLiteral("^(?!RVL$)\\S{1,3}$"), 0},
        {"Province", 2, QStringLiteral("^[A-Z]{2}$"), 0},
        {"TipoCompo", 0, QStringLiteral("^[A-Z]{2}$"), 0},
        {"TipoOper", 0, QStringLiteral("^[ABCDF]$"), 0},
        {"TipoOper", 1, QStringLiteral("^\\S{1,2}$"), 0},
        {"Metadati", 1, QStringLiteral("^[TLC]$"), 0},
        {"AreeTerritoriali", 0, QStringLiteral("^[345]$"), 0},
        {"AreeTerritoriali", 1, QStringLiteral("^TERRITORIO DELL[AE] PROVINC"), 0},
        {"T_AreaSottoarea", 2, QStringLiteral("^(?i)(?!null$)\\S+$"), 0},
        // Descriptions that a course, a look-up or a print cannot do without.
        {"Asse", 1, pieno, 0},
        {"Misura", 2, pieno, 0},
        {"Azione", 3, pieno, 0},
        {"Destin", 1, pieno, 0},
        {"Scolari", 1, pieno, 0},
        {"Certif", 1, pieno, 0},
        {"Province", 1, pieno, 0},
        {"TipoCompo", 1, pieno, 0},
        {"TipoOper", 2, pieno, 0},
        {"T_AreaProfessionale", 1, pieno, 0},
        {"T_SottoAreaProfessionale", 2, pieno, 0},
        {"DB_T_ATECO_2007", 1, pieno, 0},
        {"DB_T_ATECO_2007", 2, pieno, 0},
        // Operator records: within the widths the loader cuts to.
        {"oper", 0, QStringLiteral("^[A-Z]$"), 0},
        {"oper", 1, QStringLiteral("^\\d{1,5}$"), 0},
        {"oper", 2, QStringLiteral("^.{1,100}$"), 0},
        {"oper", 4, QStringLiteral("^[0-9A-Z]{11,16}$"), 0},
        {"oper", 5, QStringLiteral("^.{1,35}$"), 0},
        {"oper", 6, QStringLiteral("^.{1,30}$"), 0},
        {"oper", 8, QStringLiteral("^\\d{8}$"), 0},
        {"oper", 10, QStringLiteral("^.{0,7}$"), 0},
        {"oper", 11, QStringLiteral("^(\\d{4})?$"), 0},
        {"oper", 12, numero, 0},
        // Seat records: seat numbers fit the 16-bit writers; a telephone number part
        // fits the narrower of the two tables that receive it.
        {"compo", 1, QStringLiteral("^\\d{1,5}$"), 0},
        {"compo", 2, QStringLiteral("^\\d{1,5}$"), 32767},
        {"compo", 4, QStringLiteral("^.{1,100}$"), 0},
        {"compo", 5, QStringLiteral("^\\S{0,6}$"), 0},
        {"compo", 6, QStringLiteral("^(\\d{5})?$"), 0},
        {"compo", 7, QStringLiteral("^.{1,50}$"), 0},
        {"compo", 8, QStringLiteral("^\\d{0,4}$"), 0},
        {"compo", 9, QStringLiteral("^(\\d{1,4}/\\d{1,10})?$"), 0},
        {"compo", 10, QStringLiteral("^\\d{0,10}$"), 0},
        {"compo", 11, QStringLiteral("^(\\d{1,4}/\\d{1,10})?$"), 0},
        {"compo", 12, numero, 0},
        {"compo", 13, QStringLiteral("^.{0,30}$"), 0},
        {"compo", 14, QStringLiteral("^.{0,30}$"), 0},
        {"compo", 15, numero, 0},
        // The subjects to download and their seats, within the widths the loaders cut to.
        {"Operatori", 0, QStringLiteral("^[A-C]$"), 0},
        {"Operatori", 1, QStringLiteral("^\\d{1,5}$"), 0},
        {"Operatori", 2, QStringLiteral("^.{1,100}$"), 0},
        {"Operatori", 4, QStringLiteral("^[0-9A-Z]{11,16}$"), 0},
        {"Componenti", 2, QStringLiteral("^\\d{1,5}$"), 0},
        {"Componenti", 4, QStringLiteral("^.{1,100}$"), 0},
        {"Componenti", 6, QStringLiteral("^(\\d{5})?$"), 0},
        {"Componenti", 7, QStringLiteral("^.{1,50}$"), 0},
        {"Componenti", 9, QStringLiteral("^(\\d{1,4}/\\d{1,10})?$"), 0},
        {"Componenti", 11, QStringLiteral("^(\\d{1,4}/\\d{1,10})?$"), 0},
        {"Componenti", 12, QStringLiteral("^.{0,30}$"), 0},
        {"Componenti", 13, QStringLiteral("^.{0,30}$"), 0},
        {"Componenti", 14, QStringLiteral("^([a-z0-9.-]+@[a-z0-9.-]+)?$"), 0},
        {"Componenti", 15, QStringLiteral("^.{0,30}$"), 0},
        {"Componenti", 16, numero, 0},
    };
    // Rows are named after table and column, such as "Comuni.3", so a failure leads straight to
    // its rule.
    for (const Regola& r : regole)
        QTest::addRow("%s.%d", r.tabella, r.colonna)
            << QString::fromLatin1(r.tabella) << r.colonna << r.modello << r.massimo;
}

void TestDatiRiferimento::valori()
{
    QFETCH(QString, tabella);
    QFETCH(int, colonna);
    QFETCH(QString, modello);
    QFETCH(qlonglong, massimo);
    const QRegularExpression re(modello);
    // A mistyped pattern matches nothing and would look like bad data on the first record;
    // checking it first puts the blame on the rule.
    QVERIFY(re.isValid());
    for (const QStringList& r : recordDi(tabella)) {
        // A record too short for the column yields an empty string, which fails the patterns that
        // do not admit an empty field.
        const QString v = r.value(colonna);
        QVERIFY2(re.match(v).hasMatch(), qPrintable(v));
        // The pattern has already been checked, so the conversion works on digits. A seat number
        // 40000 has the five digits allowed, yet fails here because it exceeds 32767, the largest
        // signed 16-bit value.
        QVERIFY2(massimo == 0 || v.toLongLong() <= massimo, qPrintable(v));
    }
}

void TestDatiRiferimento::riferimenti_data()
{
    QTest::addColumn<QString>("figlio");
    QTest::addColumn<QList<int>>("colonne");
    QTest::addColumn<QString>("padre");
    QTest::addColumn<QList<int>>("colonnePadre");
    QTest::addColumn<bool>("vuotoAmmesso"); // an empty value refers to nothing

    // Columns pair up by position, so the two lists must have the same length. For "misure della
    // provincia", fields 1 and 2 of Prov_Misura must equal fields 0 and 1 of some record of
    // Misura.
    auto riga = [](const char* nome, const char* figlio, QList<int> colonne, const char* padre,
                   QList<int> colonnePadre, bool vuotoAmmesso = false) {
        QTest::newRow(nome) << QString::fromLatin1(figlio) << colonne << QString::fromLatin1(padre)
                            << colonnePadre << vuotoAmmesso;
    };
    // A province's rows are checked twice: against the general table that describes the code, and
    // against the level above in the same province. A measure must exist in Misura, and its axis
    // must also be among those of that province in Prov_Asse; otherwise it could not be reached
    // from the lists.
    riga("assi della provincia", "Prov_Asse", {1}, "Asse", {0});
    riga("misure della provincia", "Prov_Misura", {1, 2}, "Misura", {0, 1});
    riga("misure di assi della provincia", "Prov_Misura", {0, 1}, "Prov_Asse", {0, 1});
    riga("azioni della provincia", "Prov_Azione", {1, 2, 3}, "Azione", {0, 1, 2});
    riga("azioni di misure della provincia", "Prov_Azione", {0, 1, 2}, "Prov_Misura", {0, 1, 2});
    riga("asse di ogni misura", "Misura", {0}, "Asse", {0});
    riga("misura di ogni azione", "Azione", {0, 1}, "Misura", {0, 1});
    riga("azione dei destinatari", "AzioneDestin", {0, 1, 2}, "Azione", {0, 1, 2});
    riga("destinatari", "AzioneDestin", {3}, "Destin", {0});
    riga("azione delle scolarità", "AzioneScolari", {0, 1, 2}, "Azione", {0, 1, 2});
    riga("scolarità", "AzioneScolari", {3}, "Scolari", {0});
    riga("settore dei comparti", "Comparto", {0}, "Settore", {0});
    riga("provincia dei comuni", "Comuni", {2}, "Province", {0});
    riga("area territoriale dei comuni", "Comuni", {4}, "AreeTerritoriali", {0}, true);
    riga("comune dei quartieri", "Comuni_Quartieri", {0}, "Comuni", {0});
    riga("regione delle province", "Province", {3}, "Regioni", {0});
    riga("provincia dei loghi", "ProvinceLoghiIndir", {0}, "Province", {0});
    riga("voci del questionario", "Legami", {1}, "Metadati", {0});
    riga("area delle sottoaree", "T_SottoAreaProfessionale", {0}, "T_AreaProfessionale", {0});
    // This row and the next check the same pair of columns in both directions, so the two tables
    // must hold exactly the same area and sub-area pairs.
    riga("ambito di ogni sottoarea", "T_SottoAreaProfessionale", {0, 1}, "T_AreaSottoarea", {0, 1});
    riga("sottoarea di ogni ambito", "T_AreaSottoarea", {0, 1}, "T_SottoAreaProfessionale", {0, 1});
    riga("tipo di operatore", "oper", {0, 3}, "TipoOper", {0, 1});
    // The match is on field 2 of Province, the two-letter abbreviation, and not on the province
    // code in field 0, which the municipalities use.
    riga("provincia della camera di commercio", "oper", {9}, "Province", {2});
    riga("ATECO degli operatori", "oper", {12}, "DB_T_ATECO_2007", {0});
    riga("operatore delle sedi", "compo", {0, 1}, "oper", {0, 1});
    riga("tipo di sede", "compo", {3}, "TipoCompo", {0});
    riga("comune delle sedi", "compo", {5}, "Comuni", {0}, true);
    // Seats give the foreign state by field 1 of StatiEsteri, not by its key in field 0.
    riga("stato estero delle sedi", "compo", {13}, "StatiEsteri", {1}, true);
    riga("ATECO delle sedi", "compo", {15}, "DB_T_ATECO_2007", {0});
    riga("tipo di soggetto", "Operatori", {0, 3}, "TipoOper", {0, 1});
    riga("soggetto delle sedi", "Componenti", {0, 1}, "Operatori", {0, 1});
    riga("tipo di sede dei soggetti", "Componenti", {3}, "TipoCompo", {0});
    riga("comune delle sedi dei soggetti", "Componenti", {5}, "Comuni", {0}, true);
    riga("stato estero delle sedi dei soggetti", "Componenti", {12}, "StatiEsteri", {1}, true);
    riga("ATECO delle sedi dei soggetti", "Componenti", {16}, "DB_T_ATECO_2007", {0});
}

void TestDatiRiferimento::riferimenti()
{
    QFETCH(QString, figlio);
    QFETCH(QList<int>, colonne);
    QFETCH(QString, padre);
    QFETCH(QList<int>, colonnePadre);
    QFETCH(bool, vuotoAmmesso);
    // All the parent keys are collected first, so each child record needs a single look-up.
    // Several children may share one parent, and a parent without children is accepted.
    QSet<QString> chiavi;
    for (const QStringList& r : recordDi(padre))
        chiavi << tupla(r, colonnePadre);
    for (const QStringList& r : recordDi(figlio)) {
        const QString valore = tupla(r, colonne);
        // Works for references of a single column, as are all the rows that allow an empty value.
        // Two empty columns would still give a string with the separator in it.
        if (vuotoAmmesso && valore.isEmpty())
            continue;
        // The whole record is printed, since the missing value alone would not tell which line to
        // correct.
        QVERIFY2(chiavi.contains(valore), qPrintable(r.join(u'|')));
    }
}

void TestDatiRiferimento::righeNecessarie_data()
{
    QTest::addColumn<QString>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("valore");
    QTest::newRow("spesa generale") << "ParamTLR" << 0 << "0";
    // With the pattern that admits only 3, 4 and 5 in AreeTerritoriali and the unique keys checked
    // by formato(), these rows leave that table with exactly three records. Each area also needs
    // its own line in ParamTLR beside the general line "0".
    for (const char* area : {"3", "4", "5"}) {
        QTest::addRow("spesa dell'area %s", area) << "ParamTLR" << 0 << area;
        QTest::addRow("area territoriale %s", area) << "AreeTerritoriali" << 0 << area;
    }
    QTest::newRow("sede legale") << "TipoCompo" << 0 << "SL";
    // At least one province must belong to region "01"; riferimenti() in turn requires that code
    // to exist in Regioni.
    QTest::newRow("province della regione") << "Province" << 3 << "01";
}

void TestDatiRiferimento::righeNecessarie()
{
    QFETCH(QString, tabella);
    QFETCH(int, colonna);
    QFETCH(QString, valore);
    QVERIFY(contiene(tabella, colonna, valore));
}

void TestDatiRiferimento::classificazioneDellaProvincia_data()
{
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<bool>("perCorsi"); // the course editor also needs its target groups
    QTest::newRow("domande") << "0" << true;
    QTest::newRow("piano d'area") << "001" << false;
}

// The lists preset the lowest axis of the province, then its lowest measure and
// action: every course of an application takes that action, so it must lead on to
// at least one target group and one schooling level.
void TestDatiRiferimento::classificazioneDellaProvincia()
{
    QFETCH(QString, provincia);
    QFETCH(bool, perCorsi);
    // Each step adds the code just found to the prefix of the next, so the measure is looked up
    // under the province and axis, and the action under all three. An empty list gives an empty
    // code, and the check after each step stops the chain at the level that is missing.
    const QString asse = selezione(QStringLiteral("Prov_Asse"), {provincia}, 1).value(0);
    QVERIFY(!asse.isEmpty());
    const QString misura = selezione(QStringLiteral("Prov_Misura"), {provincia, asse}, 2).value(0);
    QVERIFY(!misura.isEmpty());
    const QString azione = selezione(QStringLiteral("Prov_Azione"), {provincia, asse, misura}, 3).value(0);
    QVERIFY(!azione.isEmpty());
    // These two tables have no province column, so the prefix starts from the axis.
    if (perCorsi) {
        QVERIFY(!selezione(QStringLiteral("AzioneDestin"), {asse, misura, azione}, 3).isEmpty());
        QVERIFY(!selezione(QStringLiteral("AzioneScolari"), {asse, misura, azione}, 3).isEmpty());
    }
}

void TestDatiRiferimento::intervalliDiSpesa()
{
    for (const QStringList& r : recordDi(QStringLiteral("ParamTLR"))) {
        const double minimo = QString(r.value(1)).replace(u',', u'.').toDouble();
        const double massimo = QString(r.value(2)).replace(u',', u'.').toDouble();
        // The minimum may be zero and may equal the maximum, but the maximum must be above zero or
        // no amount could fall within the range.
        QVERIFY2(massimo > 0 && minimo <= massimo, qPrintable(r.join(u'|')));
    }
}

// The installation ends the program on an operator without a legal seat; the
// registry must also hold operators of group D (the only ones that can be
// downloaded) and of another group.
void TestDatiRiferimento::sedeLegaleDiOgniOperatore()
{
    QSet<QString> gruppi;
    for (const QStringList& o : recordDi(QStringLiteral("oper"))) {
        gruppi << o.value(0);
        const auto sedi = sediDi(o);
        // Exactly one is required: an operator with two legal seats fails just as one with none.
        // Operators with no seats at all are caught too, because their list is empty and the count
        // is zero.
        const auto legali = std::count_if(sedi.begin(), sedi.end(),
                                          [](const QStringList& s) { return s.value(3) == u"SL"; });
        QVERIFY2(legali == 1, qPrintable(o.join(u'|')));
    }
    QVERIFY(gruppi.contains(QStringLiteral("D")));
    // Together with the line above, more than one distinct group means at least one besides D.
    QVERIFY(gruppi.size() > 1);
}

// A representative's birthplace is a municipality with its province's abbreviation,
// or a foreign state with no province, as the operator's form checks it.
void TestDatiRiferimento::luoghiDiNascita()
{
    for (const QStringList& o : recordDi(QStringLiteral("oper"))) {
        const QString luogo = o.value(6);
        const QString sigla = o.value(7);
        // The foreign state counts only when the abbreviation is empty; a state's name with a
        // province beside it is not accepted by this path.
        bool trovato = sigla.isEmpty() && contiene(QStringLiteral("StatiEsteri"), 1, luogo);
        // All the municipalities with that name are tried, because the same name may occur in more
        // than one province; one whose province has the given abbreviation is enough. The step
        // goes from the municipality's province code in field 2 to the abbreviation in field 2 of
        // Province. An empty abbreviation finds nothing here, since valori() requires two letters
        // there.
        for (const QStringList& c : recordDi(QStringLiteral("Comuni")))
            if (c.value(1) == luogo)
                trovato = trovato || selezione(QStringLiteral("Province"), {c.value(2)}, 2).contains(sigla);
        QVERIFY2(trovato, qPrintable(o.join(u'|')));
    }
}

// The checks only read files, so this entry point starts without a graphical application and runs
// on a machine with no display.
QTEST_GUILESS_MAIN(TestDatiRiferimento)
#include "tst_datiriferimento.moc"
