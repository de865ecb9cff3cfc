#pragma once
// Where the questionnaire's items go on its pages: each item below the one before, a
// new page when it would not fit. Positions and heights are in twips (15 to a pixel),
// as the pages are laid out.
class ImpaginazioneQuestionario {
public:
    // The gaps above a title and above a line or check-box row.
    static constexpr int DistanzaTitolo = 180;
    static constexpr int DistanzaRiga = 90;
    // The free position at the top of a page, and the margin the fit test adds.
    static constexpr int TopIniziale = 90;
    static constexpr int Margine = 110;

    explicit ImpaginazioneQuestionario(int altezzaPagina) : altezzaPagina_(altezzaPagina) {}

    // True when an item of that height fits on the current page (with a margin of 110
    // whatever the item); otherwise moves on to the top of the next page and returns
    // false.
    bool VerificaSpazioPagina(int altezza);

    struct Posto {
        int pagina;  // from 0
        int top;
    };
    // Places the next item: fits it on a page, puts it `distanza` below the free
    // position and takes its height.
    Posto colloca(int altezza, int distanza);

    int pagina() const { return pagina_; }

private:
    int altezzaPagina_;
    int top_ = TopIniziale;
    int pagina_ = 0;
};
