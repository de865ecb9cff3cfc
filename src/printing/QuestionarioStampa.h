#pragma once
// The province questionnaire of the course at the current row of rsQryCorsi, as the
// characteristics and metadata pages type it from the selection, the first cell of a
// two-column table (label, mark): the items of ProvDomanda in their order (province,
// order, item), each by its kind, compared exactly: "T" a title in bold between two
// paragraph breaks, "L" a numbered line, "C" a check-box item with its mark (☒ when the
// course's stored answer is true, ☐ when it is false, null or missing); any other kind
// types nothing. A label is Numero + " - " + Etichetta, or four blanks and Etichetta
// when Numero is empty. Every item fills one row and adds the next, so the table ends
// with an empty row. rsQryMetadati and rsValoriChk are left closed, without filter.
class PaginaInStampa;

void ScriviQuestionario(PaginaInStampa& p);
