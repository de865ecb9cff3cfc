// The download bundle's splitter: which lines open, fill and close a member, and that
// only the files a download is for are ever written, only in the program folder.
#include "Ambiente.h"
#include "FileDiProva.h"
#include "PacchettoScarico.h"
#include "TestoWin1252.h"

#include <QtTest>

namespace {

using Membri = QMap<QString, QStringList>;

const QString kPacchetto = QStringLiteral("$pacchetto.tx1");
// The files of the download under test.
const QStringList kAmmessi = {"oper.tx1", "compo.tx1", "Asse.txt", "Misura.txt", "installa.tab",
                              "Operatori.txt", "ParamTLR.tx1"};

// Every file of the folder with its bytes.
QMap<QString, QByteArray> fotografia(const QString& cartella)
{
    QMap<QString, QByteArray> file;
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
        file.insert(nome, leggiFile(cartella + nome));
    return file;
}

} // namespace

class TestPacchettoScarico : public QObject {
    Q_OBJECT
private slots:
    void init() { a_ = std::make_unique<Ambiente>(QString(), false); }
    void cleanup() { a_.reset(); }

    void esplodi_data();
    void esplodi();
    void righeConservateByteAByte();
    void pacchettoIllegibileNonScriveNulla();
    void nomiDeiFileDiDati();

private:
    std::unique_ptr<Ambiente> a_;
};

void TestPacchettoScarico::esplodi_data()
{
    QTest::addColumn<QStringList>("righe");
    QTest::addColumn<Membri>("attesi");

    QTest::newRow("due membri") << QStringList{"oper.tx1", "#a#", "#b#", "", "compo.tx1", "#c#", "EOF"}
                                << Membri{{"oper.tx1", {"#a#", "#b#"}}, {"compo.tx1", {"#c#"}}};
    QTest::newRow("chiusure con spazi") << QStringList{"oper.tx1", "#a#", "  EOF ", "compo.tx1", "#c#", "   "}
                                        << Membri{{"oper.tx1", {"#a#"}}, {"compo.tx1", {"#c#"}}};
    QTest::newRow("record prima del nome scartato") << QStringList{"#x#", "oper.tx1", "#a#", "EOF"}
                                                    << Membri{{"oper.tx1", {"#a#"}}};
    QTest::newRow("nome dentro un membro ignorato")
        << QStringList{"oper.tx1", "#a#", "compo.tx1", "#b#", "EOF"} << Membri{{"oper.tx1", {"#a#", "#b#"}}};
    QTest::newRow("senza riga di chiusura") << QStringList{"oper.tx1", "#a#", "#b#"}
                                            << Membri{{"oper.tx1", {"#a#", "#b#"}}};
    QTest::newRow("eof minuscolo e' un nome") << QStringList{"oper.tx1", "#a#", "eof", "#b#", "EOF"}
                                              << Membri{{"oper.tx1", {"#a#", "#b#"}}};
    QTest::newRow("intestazioni copiate con gli spazi")
        << QStringList{"Asse.txt", "  INSTALLAZIONE ", "#A#,#Uno#", "EOF", "Misura.txt", "AGGIORNAMENTO", "EOF"}
        << Membri{{"Asse.txt", {"  INSTALLAZIONE ", "#A#,#Uno#"}}, {"Misura.txt", {"AGGIORNAMENTO"}}};
    QTest::newRow("intestazione minuscola e' un nome") << QStringList{"installazione", "#a#", "EOF"} << Membri{};
    QTest::newRow("membro vuoto") << QStringList{"installa.tab", "EOF"} << Membri{{"installa.tab", {}}};
    QTest::newRow("nome senza distinzione di maiuscole")
        << QStringList{"  OPER.TX1  ", "#a#", "EOF", "paramtlr.TX1", "#0#,#1#,#2#"}
        << Membri{{"oper.tx1", {"#a#"}}, {"ParamTLR.tx1", {"#0#,#1#,#2#"}}};
    QTest::newRow("membro ripetuto, vale l'ultimo")
        << QStringList{"Operatori.txt", "#a#", "EOF", "operatori.txt", "#b#", "EOF"}
        << Membri{{"Operatori.txt", {"#b#"}}};

    // A refused name opens no member: its records are dropped up to the closing line,
    // and the member after it is still written. Data files of other downloads are refused
    // like any other name.
    for (const char* rifiutato : {"QZ41VMK.INI", "QZ41VMK.db", "QZ41VMK.key", "../x.txt", "..\\x.txt",
                                  "/etc/x.txt", "C:x.txt", "sub/oper.tx1", "_QZ05LUR_01.html", "Main.png",
                                  "qz41vmk", "ParamTLR.txt", "Comuni", ".", "..", "aggiorna.tab",
                                  "Comuni.txt", "Componenti.txt", "sediocc.tx1"}) {
        QTest::addRow("rifiutato %s", rifiutato)
            << QStringList{QString::fromLatin1(rifiutato), "#x#", "#y#", "EOF", "oper.tx1", "#ok#", "EOF"}
            << Membri{{"oper.tx1", {"#ok#"}}};
    }
}

void TestPacchettoScarico::esplodi()
{
    QFETCH(QStringList, righe);
    QFETCH(Membri, attesi);

    const QString cartella = a_->cartella();
    QVERIFY(ScriviRigheFile(a_->percorso(kPacchetto), righe));
    const QMap<QString, QByteArray> prima = fotografia(cartella);
    QStringList fuori; // what each line would name, outside the expected members
    for (const QString& riga : righe) {
        const QString percorso = QDir(cartella).filePath(riga.trimmed());
        if (!riga.trimmed().isEmpty() && !attesi.contains(riga.trimmed()) && !QFileInfo::exists(percorso))
            fuori << percorso;
    }

    EsplodiFileScaricato(kPacchetto, kAmmessi);

    QMap<QString, QByteArray> atteso = prima;
    for (auto m = attesi.cbegin(); m != attesi.cend(); ++m)
        atteso.insert(m.key(), righeCrLf(m.value()));
    QCOMPARE(fotografia(cartella), atteso);
    for (const QString& percorso : fuori)
        QVERIFY2(!QFileInfo::exists(percorso), qPrintable(percorso));
}

// Windows-1252 bytes, and lines ended by CR or CR LF, come out as they went in, each
// ended by CR LF; a lone LF is part of its line.
void TestPacchettoScarico::righeConservateByteAByte()
{
    scriviFile(a_->percorso(kPacchetto), "oper.tx1\r#\x80\xe8\x81\xff#,#x#\n#b#\r\n\r\n");
    ScriviRigheFile(a_->percorso("oper.tx1"), {"#vecchio#", "#vecchio#", "#vecchio#"});

    EsplodiFileScaricato(kPacchetto, kAmmessi);

    QCOMPARE(leggiFile(a_->percorso("oper.tx1")), QByteArray("#\x80\xe8\x81\xff#,#x#\n#b#\r\n"));
    QVERIFY(QFileInfo::exists(a_->percorso(kPacchetto)));
}

void TestPacchettoScarico::pacchettoIllegibileNonScriveNulla()
{
    const auto prima = fotografia(a_->cartella());
    EsplodiFileScaricato(QStringLiteral("assente.tx1"), kAmmessi);
    QCOMPARE(fotografia(a_->cartella()), prima);
}

void TestPacchettoScarico::nomiDeiFileDiDati()
{
    QCOMPARE(TabelleDecodifica().size(), 36);
    QCOMPARE(TabelleDecodifica().last(), QStringLiteral("ParamTLR"));
    QCOMPARE(FileTabellaDecodifica("Comuni"), QStringLiteral("Comuni.txt"));
    QCOMPARE(FileTabellaDecodifica("ParamTLR"), QStringLiteral("ParamTLR.tx1"));
}

QTEST_GUILESS_MAIN(TestPacchettoScarico)
#include "tst_pacchettoscarico.moc"
