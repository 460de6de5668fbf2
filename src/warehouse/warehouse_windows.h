#pragma once

// The warehouse windows the main window opens: the stock journal and its search, the
// personalised price lists of customers, and the recalculation of prices, sales averages and
// personalised lists.

#include <QString>

#include <optional>

namespace qo {

struct ELEM;
struct RecArchivio;

void VisualizzaPnotaMag();
// The stock-journal search, filtered on an article code and a customer or supplier when not
// blank; conPredefiniti for callers that open it on one article, whose "IVA compresa" follows
// the VAT-inclusive prices setting of tipoDoc, the type of the document the caller works on
// (TipoDocRicercaPnota: a caller outside any document passes none).
void RicercaPnotaMagazzino(const QString& codice, const QString& cliFor, bool conPredefiniti,
                           std::optional<int> tipoDoc = std::nullopt);
// The personalised list of the element (singolo) or of each customer the person chooses:
// ApriListinoPersonale in warehouse/pricelists/personal_price_list_window.h.
// StampaClientiConListino (the chosen customers that have a personalised list):
// warehouse/pricelists/personal_price_list_window.h.
void ApriCalcoloListino();
void ApriAggiornaMediaVendite();
void ApriAggiornaListiniPers();
// The tree of the bill of materials of the registry's current article.
void VisualizzaAlbero(RecArchivio* archivio);
// The movements of an article's current quantity, for a party.
void MostraMovimentiQtaAttuale(const QString& codice, const QString& cliFor, int modo);
// The stock movements of an article code or of a party name: the current-quantity movements
// when the system setting gives them priority, else the stock-journal search, for a caller
// outside any document.
void VisualizzaMovimentiArticolo(const QString& codice, const QString& cliFor, int modo);
// The same for a caller that works on a document of type tipoDoc (the search's "IVA compresa"
// from that type's setting, as RicercaPnotaMagazzino says); none outside any document.
void VisualizzaMovimentiArticoloPerTipo(std::optional<int> tipoDoc, const QString& codice,
                                        const QString& cliFor, int modo);

}  // namespace qo
