// The data environment: its commands in their stored order, a recordset for each
// created object, and the re-binding after a reopening.
#include "Ambiente.h"
#include "BaseDati.h"
#include "DataEnvironment.h"

#include <QtTest>

// Checks the table of commands and the lookup by name that hands out recordsets. Two tests work on
// an opened database of their own, held by a local Ambiente; the other two open none, as they need
// just the command list and a lookup that fails. ComandiDE() supplies the names, and DE().rs()
// turns a name into a recordset.
class TestDataEnvironment : public QObject {
    Q_OBJECT
private slots:
    void comandiNelLoroOrdine();
    void ogniComandoSiApreSuUnaBaseDatiNuova();
    void ricollegamentoSenzaRecordsetAperti();
    void nomiSconosciutiOMancanti();
};

void TestDataEnvironment::comandiNelLoroOrdine()
{
    // The text is split at single spaces, so each piece but the last must end with one; without it
    // "Comparto" and "Comuni" would merge into one name.
    const QStringList attesi = QStringLiteral(
        "Query Aree Asse AttEcono Azione AzioneDestin AzioneScolari CentroCosto CentroCostoSpesa Certif Comparto "
        "Comuni Comuni_Quartieri CorsiCompo CorsiIter CorsiIter_App CorsiOper CorsiProp CorsiSediOcc "
        "CorsiSediOccUtil CorsiStrum CorsiStrum_App Destin Domande MassimaliPar Misura PromotoriSostenitori_Compo "
        "PromotoriSostenitori_Oper PromotoriSostenitori_SediOcc PromotoriSostenitori_SediOccUtil Prov_Asse "
        "Prov_Azione Prov_Misura Province ProvinceLoghiIndir Regioni SchedeTLR SchedeTLR_ATECO SchedeTLR_Comuni "
        "SchedeTLR_SediAccreditate SchedePromotoriSostenitori Scolari Settore StatiEsteri TipoCompo TipoOper "
        "QryCompo QryCompoCorsi QryComuniProv QryDomande QryOper QrySediOccUtil QrySediOccUtilCorsi "
        "QrySchedeTLR_SediAccreditate QryComuniTLR QryAttEcoTLR QrySchedePromotoriSostenitori QryCorsi "
        "QrySchedeTLR QryMetadati ValoriChk QryATSAtt CorsiOperAtt Metadati Legami ParamTLR Qualifica "
        "DB_T_ATECO_2007 Finalita T_AreaProfessionale T_SottoAreaProfessionale AreeTerritoriali QryCompoATS")
                                   .split(' ');
    QStringList nomi;
    QStringList soloLettura;
    for (const ComandoDE& c : ComandiDE()) {
        nomi << c.nome;
        if (c.solaLettura)
            soloLettura << c.nome;
    }
    QCOMPARE(nomi.size(), 73);
    QCOMPARE(nomi, attesi);
    // The names are gathered in table order, so moving one of these four commands past another
    // fails here too.
    QCOMPARE(soloLettura, (QStringList{"QrySchedePromotoriSostenitori", "QryMetadati", "ValoriChk", "QryATSAtt"}));
}

void TestDataEnvironment::ogniComandoSiApreSuUnaBaseDatiNuova()
{
    Ambiente a;
    a.apriDB();
    int aperti = 0;
    for (const ComandoDE& c : ComandiDE()) {
        // Ten of the 73 commands are skipped, "Query" among them, which leaves the 63 counted
        // below.
        if (!c.presente || QString(c.nome) == "Query")
            continue;
        Recordset& rs = DE().rs(c.nome);
        rs.Open();
        QVERIFY2(rs.Eof() && rs.Bof(), c.nome);
        // Skipping empty parts lets a command without keys pass; otherwise a column with an empty
        // name would be looked up.
        for (const QString& k : QString(c.chiavi).split(',', Qt::SkipEmptyParts))
            QVERIFY2(rs.haCampo(k), qPrintable(QString(c.nome) + "." + k));
        rs.Close();
        ++aperti;
    }
    QCOMPARE(aperti, 63);
    // Compares addresses: both spellings must lead to one object, with one cursor and one filter.
    QCOMPARE(&DE().rs("rsDomande"), &DE().rs("Domande"));
}

void TestDataEnvironment::ricollegamentoSenzaRecordsetAperti()
{
    Ambiente a;
    a.apriDB();
    a.esegui("INSERT INTO TipoCompo (TipoCompo, Descrizione) VALUES ('SL', 'Sede legale')");
    RicollegaComandiDE();
    Recordset& rs = DE().rs("TipoCompo");
    rs.Open();
    QCOMPARE(rs.RecordCount(), 1);
    // The shared recordset must be bound to the same connection object as the named ones.
    QCOMPARE(DE().RsCondiviso().ActiveConnection(), &CorsiDB());
}

void TestDataEnvironment::nomiSconosciutiOMancanti()
{
    // "Aree" and "QryOper" are in the command list but have no recordset, so they must fail just
    // like a name that is not listed.
    for (const char* nome : {"Aree", "QryOper", "NonEsiste"}) {
        try {
            DE().rs(nome);
            QFAIL(nome);
        } catch (const ErroreVB& e) {
            QCOMPARE(e.Number(), ErrElementoNonTrovato);
        }
    }
}

QTEST_MAIN(TestDataEnvironment)
#include "tst_dataenvironment.moc"
