// The row calculations on the goods loading window: the grid's used rows read as texts, the
// engine of goods_loading_rows.cpp called, the changed cells written back, the pages refreshed.

#include "warehouse/loading/goods_loading_rows.h"

#include "documents/store/document_articles.h"
#include "documents/store/texts/document_checks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "warehouse/installed_services.h"
#include "warehouse/loading/goods_loading_info_pages.h"
#include "warehouse/loading/goods_loading_window.h"

#include <QAction>
#include <QLineEdit>
#include <QRandomGenerator>

#include <algorithm>

namespace qo {

namespace {

using namespace colcarico;

// The logical columns read and written: 1..24 through the column order, 25 and 26 themselves.
int ColonnaGriglia(const FinestraCarico& f, int k) {
  return k <= 24 ? f.Col(k) : k;
}

// Grid row 0 is not read, so grid row r lands at index r - 1. The last row asked for is cut to the
// grid's own last row, and zero or less gives an empty vector.
RigheCarico LeggiRighe(FinestraCarico& f, int ultima) {
  const platform::Griglia& g = *f.Griglia();
  ultima = std::min(ultima, g.rowCount() - 1);
  RigheCarico righe(static_cast<std::size_t>(std::max(ultima, 0)));
  for (int r = 1; r <= ultima; ++r)
    for (int k = 1; k <= Numero; ++k)
      righe[static_cast<std::size_t>(r - 1)][k] = g.Cella(ColonnaGriglia(f, k), r);
  return righe;
}

void ScriviRigaCarico(FinestraCarico& f, int r, const RigaCarico& riga) {
  platform::Griglia& g = *f.Griglia();
  for (int k = 1; k <= Numero; ++k) {
    const int c = ColonnaGriglia(f, k);
    // The comparison is on the exact text, so a number that the engine merely wrote in another
    // format counts as a change and is written too.
    if (g.Cella(c, r) != riga[k]) g.ImpostaCella(c, r, riga[k]);
  }
}

// The recalculation mode as the options of the page "Parametri" stand now.
ParametriCalcoloCarico Parametri(FinestraCarico& f) {
  // Reading the parameters also stores the mode in the window's state, so each command that passes
  // through here leaves ModoRicalcoloImporto in step with the options.
  f.Stato().ModoRicalcoloImporto = f.ModoRicalcoloDaOpzioni();
  return ParametriCalcoloCaricoInUso(f.Stato().ModoRicalcoloImporto);
}

}  // namespace

RigheCarico LeggiRigheCarico(FinestraCarico& f) {
  return LeggiRighe(f, ContaRigheUsate(f));
}

void ScriviRigheCarico(FinestraCarico& f, const RigheCarico& righe) {
  // Rows beyond the end of the grid are dropped, and grid rows beyond the end of the vector are
  // left as they are.
  const int righeGriglia = f.Griglia()->rowCount();
  for (int r = 1; r <= static_cast<int>(righe.size()) && r < righeGriglia; ++r)
    ScriviRigaCarico(f, r, righe[static_cast<std::size_t>(r - 1)]);
}

void RicalcolaRiga(FinestraCarico& f, int riga) {
  if (riga < 1 || riga >= f.Griglia()->rowCount()) return;
  // The formulas look at this row and, for the running number "$PC", at the codes of the rows
  // above it: only those cells are read.
  const platform::Griglia& g = *f.Griglia();
  RigheCarico righe(static_cast<std::size_t>(riga));
  for (int r = 1; r < riga; ++r)
    righe[static_cast<std::size_t>(r - 1)][Codice] = g.Cella(f.Col(Codice), r);
  for (int k = 1; k <= Numero; ++k)
    righe[static_cast<std::size_t>(riga - 1)][k] = g.Cella(ColonnaGriglia(f, k), riga);
  bool errore = false;
  RicalcolaRigaCarico(righe, riga, Parametri(f), errore);
  // Just this row goes back. The rows above were filled with their codes alone, so writing the
  // whole vector here would blank their other cells.
  ScriviRigaCarico(f, riga, righe[static_cast<std::size_t>(riga - 1)]);
  SegnalaDatiErrati(errore, QString());
}

void ImportoModificato(FinestraCarico& f, int riga) {
  if (riga < 1 || riga >= f.Griglia()->rowCount()) return;
  // Unlike RicalcolaRiga, this reads the rows above in full, which is what allows the whole vector
  // to be written back below.
  RigheCarico righe = LeggiRighe(f, riga);
  bool errore = false;
  ImportoModificatoRiga(righe, riga, Parametri(f), errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QString());
}

// This is more than a query: the engine recomputes the rows while it adds them up, and the changed
// cells are written to the grid before the totals are returned.
TotaliCarico CalcolaTotaliCarico(FinestraCarico& f) {
  RigheCarico righe = LeggiRigheCarico(f);
  bool errore = false;
  const TotaliCarico t = CalcolaTotaliRighe(righe, Parametri(f), errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QString());
  return t;
}

// Runs in a fixed order: the totals first, because they rewrite recomputed cells that the later
// steps read, then the menu texts for the true current row, then the article and the pages for the
// row to show, which may be the one above.
void AggiornaInfoRiga(FinestraCarico& f) {
  int r = f.RigaCorrente();
  if (r < 1) return;
  StatoCarico& s = f.Stato();
  platform::Griglia& g = *f.Griglia();

  // Totals on the pages "Totali", "Info" and "Dati".
  const TotaliCarico totali = CalcolaTotaliCarico(f);
  const TestiTotaliCarico testi = TestiTotali(totali);
  MostraTotaliCarico(f, testi);
  // Only the three totals of the page "Dati": the rest of the header is the person's.
  f.Edit12->setText(testi.Imponibile);
  f.Edit13->setText(testi.Iva);
  f.Edit7->setText(testi.Totale);

  // "Crea con Dati riga" names the row's code.
  const QString codiceRiga = g.Cella(f.Col(Codice), r);
  // With neither code nor description the two actions are disabled, and the code between their
  // quotes is blank.
  const bool rigaPiena =
      !codiceRiga.trimmed().isEmpty() || !g.Cella(f.Col(Descrizione), r).trimmed().isEmpty();
  for (const char* nome : {"CreaconDatiriga1", "Creaconidatiriga1"}) {
    for (QAction* a : f.findChildren<QAction*>(QLatin1String(nome))) {
      a->setText(QStringLiteral("Crea\"") + codiceRiga + QLatin1Char('"'));
      a->setEnabled(rigaPiena);
    }
  }
  // On an empty row in the code column the pages keep showing the row above.
  if (r > 1 && f.ColonnaCorrente() == f.Col(Codice) && !rigaPiena) --r;

  // From here on r is the row shown. With the cursor in the code column of an empty row 5, the
  // actions above were set from row 5, but the article, the marker and RigaInfo belong to row 4.
  const QString codice = g.Cella(f.Col(Codice), r).trimmed();
  ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
  s.ArticoloTrovato = articolo != nullptr;
  s.ElementoArticolo = articolo;
  s.RigaInfo = r;
  // The marker is set just for a code that finds no article. A blank code or a found article
  // clears it, so correcting the code removes the mark at the next refresh.
  const QString marcatore =
      (articolo != nullptr || codice.isEmpty()) ? QString() : QStringLiteral("3");
  if (g.Cella(ColCaricoMarcatore, r) != marcatore) {
    g.ImpostaCella(ColCaricoMarcatore, r, marcatore);
    g.viewport()->update();
  }
  if (articolo == nullptr && !codice.isEmpty())
    AvvisoArticoloNonInAnagrafica(codice, g.Cella(f.Col(Descrizione), r));
  s.ChiaveArticolo = articolo == nullptr ? QString() : TestoElemento(articolo);

  // The rows are read again because the totals step and the marker may have changed cells since
  // the start. Row r is the last one read, hence index r - 1.
  RigheCarico righe = LeggiRighe(f, r);
  MostraRigaCarico(f, righe[static_cast<std::size_t>(r - 1)], articolo);
  ControllaAumentoCosto(f, righe[static_cast<std::size_t>(r - 1)], r, articolo);
  MostraNoteArticoloCarico(f, articolo);
}

// With aggiorna false the row is recomputed, but the totals and the pages keep their old values
// until a later AggiornaInfoRiga.
void AggiungiTogliIvaRiga(FinestraCarico& f, int riga, bool togli, bool aggiorna) {
  if (riga <= 0) riga = f.RigaCorrente();
  if (riga < 1 || riga >= f.Griglia()->rowCount()) return;
  RigheCarico righe = LeggiRighe(f, riga);
  bool errore = false;
  AggiungiTogliIvaRigaCarico(righe, riga, togli, Parametri(f), errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QString());
  if (aggiorna) AggiornaInfoRiga(f);
}

void AggiungiTogliIvaTutte(FinestraCarico& f, bool togli) {
  RigheCarico righe = LeggiRigheCarico(f);
  bool errore = false;
  // The parameters are read once before the loop, so one recalculation mode holds for all the
  // rows. The single error flag gathers their failures into one report.
  const ParametriCalcoloCarico p = Parametri(f);
  for (int r = 1; r <= static_cast<int>(righe.size()); ++r)
    AggiungiTogliIvaRigaCarico(righe, r, togli, p, errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QString());
  AggiornaInfoRiga(f);
}

void InvertiQuantita(FinestraCarico& f) {
  RigheCarico righe = LeggiRigheCarico(f);
  bool errore = false;
  const int cambiate = InvertiQuantitaRighe(righe, Parametri(f), errore);
  ScriviRigheCarico(f, righe);
  // When no row changed the refresh is skipped, but the count is still reported, zero included.
  if (cambiate > 0) AggiornaInfoRiga(f);
  SegnalaDatiErrati(errore, QString());
  MsgProdottiModificati(cambiate);
}

void SommaQuantitaAttuale(FinestraCarico& f, int segno) {
  RigheCarico righe = LeggiRigheCarico(f);
  bool errore = false;
  // The lookup shares the error flag with the engine, so a stock figure that cannot be read is
  // reported together with a bad quantity in a row. Returning false tells the engine that the code
  // is no article.
  auto giacenza = [&errore](const QString& codice, double& q) {
    ELEM* e = CercaArticoloCodice(codice, 1);
    if (e == nullptr) return false;
    q = ConvertiRealeFlag(LeggiCampoElementoNumPulito(ArchivioArticoli, e, 22), CodFormatoQuantita,
                          errore);
    return true;
  };
  const int cambiate = SommaQuantitaAttualeRighe(righe, segno, giacenza, Parametri(f), errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (cambiate > 0) AggiornaInfoRiga(f);
  MsgProdottiModificati(cambiate);
}

void ConvertiEuroLire(FinestraCarico& f, bool aEuro) {
  // The count is a net one: a conversion to euro followed by one back to lire returns it to where
  // it was. RegistraCaricoRighe asks for a confirmation when it is not zero.
  f.Stato().ContoEuroLire += aEuro ? 1 : -1;
  RigheCarico righe = LeggiRigheCarico(f);
  bool errore = false;
  const ParametriCalcoloCarico p = Parametri(f);
  ConvertiEuroLireRighe(righe, aEuro, p, errore);
  CalcolaTotaliRighe(righe, p, errore);
  ScriviRigheCarico(f, righe);
  SegnalaDatiErrati(errore, QString());
  AggiornaInfoRiga(f);
}

void UsaPrezzoInfo(FinestraCarico& f, const QString& prezzo) {
  const int r = f.RigaCorrente();
  if (r < 1 || f.Griglia()->Cella(f.Col(Descrizione), r).trimmed().isEmpty()) return;
  // The price must be in the cell before RicalcolaRiga runs, since that routine takes the cost
  // from the grid. A row without a description is left alone.
  f.Griglia()->ImpostaCella(f.Col(Costo), r, prezzo);
  RicalcolaRiga(f, r);
  AggiornaInfoRiga(f);
}

void AssegnaTotale(FinestraCarico& f) {
  // The open edit is ended before the rows are read, so that a value just typed counts in the
  // total offered.
  f.Griglia()->ConcludiModifica();
  RigheCarico righe = LeggiRigheCarico(f);
  const int n = static_cast<int>(righe.size());
  if (n < 1) return;
  bool errore = false;
  ParametriCalcoloCarico p = Parametri(f);
  TotaliCarico totali = CalcolaTotaliRighe(righe, p, errore);
  ScriviRigheCarico(f, righe);
  AggiornaInfoRiga(f);
  // The cursor may stand on an empty row below the load: with 3 used rows and the cursor on row 5,
  // row 3 is taken. The early return above keeps n at 1 or more, as the clamp needs.
  const int attuale = std::clamp(f.RigaCorrente(), 1, n);
  SceltaTotaleCarico scelta;
  // The question starts from the present total. If it is refused, the method leaves with the rows
  // recomputed but no new total spread over them.
  scelta.Totale = totali.Totale();
  bool soloRiga = false;
  bool prezzo = true;
  bool composto = false;
  if (!ServiziMagazzino().ChiediNuovoTotale(
          QStringLiteral("Assegna Totale"), QStringLiteral("Importo Totale"), scelta.Totale,
          soloRiga, prezzo, composto, RigaAssegnabile(righe, attuale, errore), n > 1))
    return;
  scelta.SoloRigaAttuale = soloRiga;
  scelta.ModificaPrezzo = prezzo;
  scelta.ScontoComposto = composto;
  // bounded(massimo) gives 0 to massimo - 1, so adding 1 yields the range 1 to massimo that the
  // engine expects: for 6, the numbers 1 to 6. The totals returned are not used, because the
  // refresh below computes them again from the grid.
  AssegnaTotaleRighe(
      righe, attuale, scelta, p,
      [](int massimo) { return 1 + QRandomGenerator::global()->bounded(massimo); }, errore);
  ScriviRigheCarico(f, righe);
  AggiornaInfoRiga(f);
  SegnalaDatiErrati(errore, QString());
}

}  // namespace qo
