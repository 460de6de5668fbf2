#include "document_lines/prices/row_prices.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/prices/price_list_window.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"
#include "warehouse/document_stock_services.h"

namespace qo {

namespace {

platform::Griglia& G() {
  return GrigliaDettaglio();
}

double Numero(int colonna, int riga, int formato, bool& errore) {
  return ConvertiRealeFlag(G().Cella(colonna, riga), formato, errore);
}

QStringList Parole(const QString& testo) {
  return testo.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The discount of a fixed-quantity group, by its number.
double ScontoDelGruppo(int gruppo) {
  switch (gruppo) {
    case 1: return ScontoGruppo1;
    case 2: return ScontoGruppo2;
    case 3: return ScontoGruppo3;
    default: return ScontoGruppo4;
  }
}

// The row's price from its article; true when a number could not be read by the row's
// recomputation. A row without an article is left alone.
bool PrezzoRigaDaArticolo(int riga, bool conSconto) {
  platform::Griglia& g = G();
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  if (codice.isEmpty()) return false;
  ELEM* articolo = CercaArticoloCodice(codice, 1);
  if (articolo == nullptr) return false;
  ImpostaArticoloAttivo(articolo);
  const QString prezzo = PrezzoArticoloRiga(codice, g.Cella(ColQuantita(), riga),
                                            g.Cella(ColCategoria(1), riga), true, true);
  g.ImpostaCella(ColPrezzo(), riga,
                 FormattaNumero(FormatoPrezzo(TipoDocAttivo), true,
                                ConvertiReale(prezzo, FormatoPrezzo(TipoDocAttivo))));
  if (conSconto)
    g.ImpostaCella(ColSconto(), riga, PrezzoPromozioneOk ? QString() : ScontoArticoloRiga(codice));
  return RicalcolaRigaSenzaAvviso(riga);
}

// The price of a row with its VAT taken off or put on; true on a number that could not be read.
bool ScorporaIvaUnaRiga(int riga, bool togli) {
  platform::Griglia& g = G();
  bool errore = false;
  double prezzo = Numero(ColPrezzo(), riga, FormatoPrezzo(TipoDocAttivo), errore);
  const double fattore = FattorePerc(Numero(ColIva(), riga, CodFormatoIva, errore));
  prezzo = togli ? DividiReale(prezzo, fattore) : prezzo * fattore;
  g.ImpostaCella(ColPrezzo(), riga, FormattaNumero(FormatoPrezzo(TipoDocAttivo), true, prezzo));
  return RicalcolaRigaSenzaAvviso(riga) || errore;
}

}  // namespace

int GruppoScontoQuantita(double q, double b, int gruppi) {
  if (gruppi == 1) {
    if (q <= b / 2.0) return 1;
    return q <= b ? 2 : 3;
  }
  if (gruppi == 2) {
    if (q <= b / 3.0) return 1;
    if (q <= 2.0 * b / 3.0) return 2;
    return q <= b ? 3 : 4;
  }
  return q <= b ? 1 : 2;
}

QString ScontoSoglieQuantita(double q, const QString& soglie, const QString& sconti, bool& errore) {
  QStringList restoSoglie = Parole(soglie);
  QStringList restoSconti = Parole(sconti);
  if (restoSoglie.isEmpty() || restoSconti.isEmpty()) return QString();
  double soglia = 0.0;
  QString sconto;
  do {
    soglia = ConvertiRealeFlag(restoSoglie.takeFirst(), CodFormatoQuantita, errore);
    sconto = restoSconti.isEmpty() ? QString() : restoSconti.takeFirst();
  } while (soglia < q && !restoSoglie.isEmpty());
  return sconto;
}

QString ScontoDaImporto(double importo, double quantita, double prezzo, bool catena) {
  const double fattore = DividiReale(importo, quantita * prezzo);
  if (fattore == 0.0) return QString();
  return ScomponiSconto(!catena, (1.0 - fattore) * 100.0);
}

double PrezzoDaImporto(double importo, double quantita, double fattoreSconto) {
  return DividiReale(importo, quantita * fattoreSconto);
}

QString ScontoArticoloRiga(const QString& codice) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  QString sconto;
  int modo = TipoScontoDettaglio;
  if (modo == 3 && t.Listino == -1) modo = 1;
  if (modo == 1) {
    if (!ScontiTestataSommatiOk) sconto = TestoSconti(t.ScontoPerc1, t.SCONTO2PERC, t.SCONTO3PERC);
  } else if (modo == 2) {
    sconto = CampoArticoloAttivo(CampoScontoArticolo());
  } else if (modo == 3) {
    sconto = EstraiParola(CampoArticoloAttivo(CampoScontoArticolo()), t.Listino);
    // A band word from -5 to -1 names a price list, not a discount.
    bool numero = false;
    const int valore = sconto.trimmed().toInt(&numero);
    if (numero && valore >= -5 && valore <= -1) sconto.clear();
  }
  if (QuantitaRiferimento <= 1.0 && (GestioneListiniPers == 3 || GestioneListiniPers == 4))
    sconto = ScontoListinoPersonale(codice, sconto);
  return sconto;
}

void ScontoQuantitaFisse(int riga) {
  if (riga < 1) return;
  platform::Griglia& g = G();
  bool errore = false;
  const double q = Numero(ColQuantita(), riga, CodFormatoQuantita, errore);
  const ELEM* articolo = CercaArticoloCodice(g.Cella(ColCodice(), riga), 1);
  if (articolo == nullptr) return;
  const double b = ConvertiRealeFlag(LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 42),
                                     CodFormatoQuantita, errore);
  if (b > 1.0)
    g.ImpostaCella(ColSconto(), riga,
                   FormattaNumero(CodFormatoPerc, true,
                                  ScontoDelGruppo(GruppoScontoQuantita(q, b, GruppiScontoQuantita))));
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void ScontoQuantitaArticolo(int riga) {
  if (riga < 1) return;
  platform::Griglia& g = G();
  bool errore = false;
  const double q = Numero(ColQuantita(), riga, CodFormatoQuantita, errore);
  const ELEM* articolo = CercaArticoloCodice(g.Cella(ColCodice(), riga), 1);
  if (articolo == nullptr) return;
  const QString soglie = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, 42);
  const QString sconti = LeggiCampoElementoNumPulito(ArchivioArticoli, articolo, CampoScontoArticolo());
  if (!Parole(soglie).isEmpty() && !Parole(sconti).isEmpty()) {
    const QString sconto = ScontoSoglieQuantita(q, soglie, sconti, errore);
    g.ImpostaCella(ColSconto(), riga,
                   FormattaNumero(CodFormatoPerc, true, ConvertiRealeFlag(sconto, CodFormatoPerc, errore)));
  }
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void RicalcolaPrezzoRiga(int riga, bool conSconto) {
  if (riga < 1 || !DocModificabileOk) return;
  SegnalaDatiErrati(PrezzoRigaDaArticolo(riga, conSconto), QString());
}

void RicalcolaPrezzoRigaTabella(int riga) {
  if (riga < 1 || !DocModificabileOk) return;
  platform::Griglia& g = G();
  const QString prezzoPrima = g.Cella(ColPrezzo(), riga);
  PrezzoDaTabellaOk = false;
  bool errore = PrezzoRigaDaArticolo(riga, false);
  if (!PrezzoDaTabellaOk && g.Cella(ColPrezzo(), riga) != prezzoPrima) {
    g.ImpostaCella(ColPrezzo(), riga, prezzoPrima);
    errore = RicalcolaRigaSenzaAvviso(riga) || errore;
  }
  SegnalaDatiErrati(errore, QString());
}

void RicalcolaPrezziRighe() {
  if (!DocModificabileOk) return;
  const int righe = RigheUsateDettaglio();
  bool errore = false;
  for (int r = 1; r <= righe; ++r) errore = PrezzoRigaDaArticolo(r, false) || errore;
  SegnalaDatiErrati(errore, QString());
  if (righe > 0) SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

void ApplicaListinoRighe() {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  bool aggiorna = ContaRigheDettaglio() > 0;
  int listino = t.Listino;
  const bool confermato = ScegliListino(aggiorna, listino, TipoScontoDettaglio == 3, DocDiVendita());
  if (!confermato) return;
  const bool cambiato = listino != t.Listino;
  t.Listino = listino;
  MostraListinoApplicato();
  if (aggiorna && t.Listino != 6 && DocModificabileOk) {
    const int righe = RigheUsateDettaglio();
    bool errore = false;
    for (int r = 1; r <= righe; ++r)
      errore = PrezzoRigaDaArticolo(r, TipoScontoDettaglio == 3) || errore;
    SegnalaDatiErrati(errore, QString());
    SegnaDettaglioModificato(true);
    IntestazionePrezzo();
    AggiornaPannelloDettaglio(true);
  } else if (cambiato) {
    IntestazionePrezzo();
    AggiornaPannelloDettaglio(true);
  }
}

void MostraListinoApplicato() {
  if (FormMfat3 == nullptr) return;
  FormMfat3->MostraListinoApplicato(NomeListino(TestataDocAttiva.REC.Listino, false));
}

void ApplicaImportoRiga(int riga) {
  if (riga < 1 || !DocModificabileOk) return;
  platform::Griglia& g = G();
  bool errore = false;
  const int modo = ModoImporto();
  const double importo = Numero(ColImporto(), riga, FormatoImporto(), errore);
  const double quantita = Numero(ColQuantita(), riga, CodFormatoQuantita, errore);
  if (modo == 1 || modo == 3) {
    const double prezzo = Numero(ColPrezzo(), riga, FormatoPrezzo(TipoDocAttivo), errore);
    g.ImpostaCella(ColSconto(), riga, ScontoDaImporto(importo, quantita, prezzo, modo == 1));
  } else if (modo == 2) {
    const double fattore = FattoreScontoTesto(g.Cella(ColSconto(), riga));
    g.ImpostaCella(ColPrezzo(), riga,
                   FormattaNumero(FormatoPrezzo(TipoDocAttivo), true,
                                  PrezzoDaImporto(importo, quantita, fattore)));
  }
  errore = RicalcolaRigaSenzaAvviso(riga) || errore;
  SegnalaDatiErrati(errore, QString());
  TotaliDaAggiornare = true;
}

void ScorporaIvaRiga(int riga, bool togli, bool aggiorna) {
  if (riga <= 0) riga = G().currentRow();
  if (riga < 1 || !DocModificabileOk) return;
  SegnalaDatiErrati(ScorporaIvaUnaRiga(riga, togli), QString());
  SegnaDettaglioModificato(true);
  if (aggiorna) AggiornaPannelloDettaglio(true);
}

void ScorporaIvaRighe(bool togli) {
  if (!DocModificabileOk) return;
  const int righe = ContaRigheDettaglio();
  bool errore = false;
  for (int r = 1; r <= righe; ++r) errore = ScorporaIvaUnaRiga(r, togli) || errore;
  SegnalaDatiErrati(errore, QString());
  if (righe > 0) SegnaDettaglioModificato(true);
  AggiornaPannelloDettaglio(true);
}

double ImportoNettoRiga(int riga, bool& errore) {
  const double importo = Numero(ColImporto(), riga, FormatoImporto(), errore);
  if (!PrezziIvaInclusa(TipoDocAttivo)) return importo;
  return DividiReale(importo, FattorePerc(Numero(ColIva(), riga, CodFormatoIva, errore)));
}

double QuantitaRigaNum(int riga, bool& errore) {
  return Numero(ColQuantita(), riga, CodFormatoQuantita, errore);
}

}  // namespace qo
