/*
 * Moves data between the articles registry and the rows of an editor's grid. Some routines search
 * the registry and insert the chosen articles, others prepare a new article from the texts of a
 * row and find it again once added, and the rest supply defaults, discounts by quantity and the
 * list of fields to update. They share ArchivioArticoli, whose current element PElemtr and
 * ValidoSel marks carry the result of a search to the code that inserts it. The grid is reached
 * through callbacks or a row view.
 */
#include "warehouse/goods_settings/article_row_cells.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/values/preset_values.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <algorithm>

namespace qo {

QStringList DescrizioniSeguentiArticolo(const QString& chiaveArticolo) {
  QStringList linee;
  // Without a registry the count is 1, so the return below also protects the uses of the pointer
  // after it.
  const int righeDescrizione = ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NumDescrDoc : 1;
  if (righeDescrizione <= 1) return linee;
  const int posizione = NumCampoAttivo(ArchivioArticoli, 3);
  for (int i = 1; i < righeDescrizione; ++i) {
    const QString linea =
        LeggiCampoPulito(ArchivioArticoli, REC_254{chiaveArticolo}, posizione + i).trimmed();
    // The first blank line ends the description: with lines "Rosso", blank, "XL" only "Rosso" is
    // returned.
    if (linea.isEmpty()) break;
    linee << linea;
  }
  return linee;
}

// The callback writes the article and moves r on itself; it also reports the last row used and an
// article without code. On false, riga and senzaCodice keep the caller's values.
bool InserisciArticoliScelti(RigheDiCelle righe, int rigaCorrente, bool soloCorrente,
                             const std::function<void(ELEM*, int&, int&, bool&)>& inRiga, int& riga,
                             bool& senzaCodice) {
  int r = rigaCorrente;
  RecArchivio* a = ArchivioArticoli;
  if (r < 1 || a == nullptr) return false;
  int ultima = 0;
  senzaCodice = false;
  // The walk starts at the current element when there is one, so marked articles before it in the
  // list are not inserted.
  ELEM* primo = a->PElemtr != nullptr ? a->PElemtr : a->PE;
  for (ELEM* e = primo; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    if (r >= righe.NumeroRighe()) break;
    inRiga(e, r, ultima, senzaCodice);
    if (soloCorrente) break;
  }
  // Keeps the row inside the grid and off row 0: with 10 rows a last row of 12 becomes 9, and 0,
  // when nothing was inserted, becomes 1.
  riga = std::max(1, std::min(ultima, righe.NumeroRighe() - 1));
  return true;
}

void AvvisaArticoloSenzaCodice() {
  Avvisa(
      QStringLiteral("Articolo senza codice. Non verranno effettuate le movimentazioni di "
                     "magazzino per questo articolo."));
}

bool ScegliArticoloPerCodice(const QString& codice, bool soloQtaPositiva, bool& conCandidati) {
  // Both are globals that may still hold the outcome of an earlier search, so they are cleared
  // first. The registry must be loaded before this is called.
  ArchivioArticoli->PElemtr = nullptr;
  RicercaConRisultati = false;
  const bool scelto = SelezionaElementoCodice(ArchivioArticoli, codice, true, soloQtaPositiva) &&
                      ArchivioArticoli->PElemtr != nullptr;
  conCandidati = RicercaConRisultati;
  return scelto;
}

void PreimpostaCodiceNuovoArticolo(const QString& codice, bool articolo, bool barre,
                                   bool fornitore) {
  // A blank code leaves before the presets are cleared, so those already set stay.
  if (codice.trimmed().isEmpty()) return;
  AzzeraValoriPreimpostati();
  if (articolo) AggiungiValoreNonVuoto(codice, 1);
  if (barre) AggiungiValoreNonVuoto(codice, 2);
  if (fornitore) AggiungiValoreNonVuoto(codice, 14);
  // With no flag given, the code itself decides: one that passes ControllaEan goes to field 2, any
  // other to field 1.
  if (!articolo && !barre && !fornitore)
    AggiungiValoreNonVuoto(codice, ControllaEan(codice) ? 2 : 1);
}

// Call it before an article is added and pass the result to ArticoloAggiunto afterwards. An empty
// list gives 0.
std::int32_t UltimoArticolo() {
  std::int32_t codice = 0;
  if (ArchivioArticoli == nullptr) return codice;
  for (const ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc) codice = e->CodiceInt;
  return codice;
}

// Relies on new articles being appended at the end. If the last code was 57 and the list now ends
// with 58, that element is returned; if it still ends with 57, nothing was added and the result is
// null.
ELEM* ArticoloAggiunto(std::int32_t ultimo) {
  if (ArchivioArticoli == nullptr) return nullptr;
  ELEM* nuovo = nullptr;
  for (ELEM* e = ArchivioArticoli->PE; e != nullptr; e = e->Psucc) nuovo = e;
  return nuovo != nullptr && nuovo->CodiceInt != ultimo ? nuovo : nullptr;
}

QString ValoreColonnaAggiuntiva(const QString& campoArticolo, int i) {
  return campoArticolo.isEmpty() ? ParametriEditor.InizColAgg[std::size_t(i)] : campoArticolo;
}

QString QuantitaInizialeArticolo(const QString& campoQuantita) {
  // Only an empty field takes the default quantity; a field holding 0 is a value and is just
  // reformatted.
  if (campoQuantita.isEmpty())
    return FormattaNumero(CodFormatoQuantita, false, ParametriEditor.QtaIniziale);
  QString testo;
  RiformattaNumero(campoQuantita, CodFormatoQuantita, false, testo);
  return testo;
}

// Each threshold is the upper limit of its band, so they must be in ascending order. With
// thresholds 10, 50, 100 and discounts 5, 10, 15, a quantity of 10 gets 5, 30 gets 10, and 200,
// above them all, keeps the last, 15. A threshold without a discount of its own keeps the previous
// one.
double ScontoSoglieQuantita(double quantita, const QStringList& soglie, const QStringList& sconti,
                            bool& errore) {
  double sconto = 0;
  for (qsizetype i = 0; i < soglie.size(); ++i) {
    const double soglia = ConvertiRealeFlag(soglie[i], CodFormatoQuantita, errore);
    if (i < sconti.size()) sconto = ConvertiRealeFlag(sconti[i], CodFormatoPerc, errore);
    if (soglia >= quantita) break;
  }
  return sconto;
}

QString CampiAggiornaDettaglio(const std::array<int, 4>& tipiCategoria, bool costo) {
  QString campi = QStringLiteral(
      "Descrizione Articolo|Quantità di default|Prezzo|Sconti|Aliquota IVA|Unità di Misura|");
  for (int tipo : tipiCategoria) campi += NomeTipoCategoria(tipo) + QLatin1Char('|');
  // The cost entry shifts what follows: the additional columns are entries 11 to 22 without it and
  // 12 to 23 with it.
  if (costo) campi += QStringLiteral("Costo di Acquisto|");
  for (int i = 1; i <= 12; ++i)
    campi += QStringLiteral("Colonna aggiuntiva ") + QString::number(i) + QLatin1Char('|');
  return campi;
}

// Positions count from 1. An empty choice selects every field, while one that is too short leaves
// the rest out: "SN" gives true for 1 and false for 2 and 3.
bool CampoAggiornaScelto(const QString& scelta, int i) {
  return scelta.isEmpty() || (i <= scelta.size() && scelta.at(i - 1) == QLatin1Char('S'));
}

TestiRigaNuovoArticolo TestiRigaCelle(const std::function<QString(int, int)>& cella,
                                      const ColonneRigaArticolo& c, int righe, int riga) {
  TestiRigaNuovoArticolo t;
  t.codice = cella(c.codice, riga).trimmed();
  t.descrizioni << cella(c.descrizione, riga);
  const int righeDescrizione = ArchivioArticoli != nullptr ? ArchivioArticoli->DAT.NumDescrDoc : 1;
  for (int i = 1; i < righeDescrizione; ++i) {
    const int r = riga + i;
    // Rows below belong to the same article while their code is blank. With three description
    // lines, an article on row 4 and another code on row 6, rows 4 and 5 are taken.
    if (r >= righe || !cella(c.codice, r).trimmed().isEmpty()) break;
    t.descrizioni << cella(c.descrizione, r);
  }
  t.sconto = cella(c.sconto, riga);
  t.prezzo = cella(c.prezzo, riga);
  t.iva = cella(c.iva, riga);
  t.um = cella(c.um, riga);
  for (int i = 0; i < 4; ++i) t.categorie[std::size_t(i)] = cella(c.categoria1 + i, riga);
  // The additional columns are stored from index 1, so entry 0 of the array is not filled; the
  // four categories above start at 0.
  for (int i = 1; i <= 12; ++i) t.aggiuntive[std::size_t(i)] = cella(c.aggiuntiva1 + i - 1, riga);
  return t;
}

}  // namespace qo
