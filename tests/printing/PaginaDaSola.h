#pragma once
// One page run on a print context of its own, as the pages that no print type reaches
// are tested: the page counter set, the word processor running, the page numbers the
// print window would show recorded; and what the page left: its page files, as text,
// as bold runs or joined into a PDF.
#include "DocumentoTesti.h"
#include "ElaboratoreTesti.h"
#include "PassiPagina.h"
#include "StampaInCorso.h"
#include "clsCreaPDF.h"
#include "mdStampa_Word.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

struct AvanzamentoRegistrato : AvanzamentoStampa {
    QStringList pagine;
    void MostraPagina(const QString& numero) override { pagine << numero; }
    void MostraCreazionePDF(bool) override {}
};

class PaginaDaSola {
public:
    PaginaDaSola() : stampa(avanzamento) { CreaAppWord(); }
    ~PaginaDaSola() { RilasciaAppWord(); }

    // Runs the page as page `contatore`, as the last of a print: its file written; returns
    // the counter it leaves.
    qint64 esegui(PaginaStampa pagina, qint64 contatore)
    {
        stampa.ContatorePagine = contatore;
        EseguiPagina(stampa, pagina);
        AttendiPagineSalvate(stampa);
        return stampa.ContatorePagine;
    }

    // The page files saved, pages 1 to `ultima`, joined into a PDF in the program folder.
    QString pdf(qint64 ultima, const QString& nome = QStringLiteral("pagina.pdf"))
    {
        const QString percorso = QFileInfo(FilePagina(1)).dir().filePath(nome);
        stampa.PDF().setFilePDF(percorso);
        stampa.PDF().setTotPagine(ultima);
        if (!stampa.PDF().CreatePDF())
            qFatal("PDF della pagina non creato");
        return percorso;
    }

    AvanzamentoRegistrato avanzamento;
    StampaInCorso stampa;
};

// A document as the word processor wrote it (a page file, or a file saved under
// STAMPA_SU_FILE).
inline std::unique_ptr<QTextDocument> documentoSalvato(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("%s non leggibile", qPrintable(percorso));
    auto d = std::make_unique<QTextDocument>();
    d->setHtml(QString::fromUtf8(f.readAll()));
    return d;
}

// Its text, one trimmed line per non-empty paragraph or table cell.
inline QStringList righeSalvate(const QString& percorso)
{
    QStringList righe;
    for (const QString& r : documentoSalvato(percorso)->toPlainText().split(u'\n')) {
        const QString pulita = r.trimmed();
        if (!pulita.isEmpty())
            righe << pulita;
    }
    return righe;
}

// The runs of bold text, in text order.
inline QStringList grassettoSalvato(const QString& percorso)
{
    const std::unique_ptr<QTextDocument> d = documentoSalvato(percorso);
    QStringList tratti;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QString tratto;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() >= QFont::Bold) {
                tratto += it.fragment().text();
            } else if (!tratto.isEmpty()) {
                tratti << tratto;
                tratto.clear();
            }
        }
        if (!tratto.isEmpty())
            tratti << tratto;
    }
    return tratti;
}
