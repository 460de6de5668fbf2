#include "retail/retail_sale.h"

#include "cashjournal/active_account.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/categories.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_window.h"
#include "retail/sale/work_files.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/user_choice.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace qo {

QDate DataVenditaTenuta;
bool BloccaDataVendita = false;

void AzzeraStatoAperturaVendita() {
  DataVenditaTenuta = QDate();
  BloccaDataVendita = false;
}

namespace {

// A new sale of the mode: the number and the journal categories from the last values, the
// working date, the stored default reference (or the title with a user).
Vendita NuovaVenditaDettaglio(int modo, bool scambio, int utente, int listino) {
  Vendita v;
  StatoVendita& s = v.stato;
  s.ModoVendita = modo;
  s.UsaAppVendDett = scambio;
  s.UtenteVendita = utente;
  s.ListinoAttivo = listino;
  const bool vendita = modo == 1;
  s.Numero = std::max(1, vendita ? VenditaUltimoNumero : ScaricoUltimoNumero);
  // The working date, or the date kept with "blocca data" at the last closing.
  s.BloccaData = BloccaDataVendita && DataVenditaTenuta.isValid();
  s.Data = s.BloccaData ? DataVenditaTenuta : DataLavoroQ();
  s.Riferimento =
      utente > 0 ? TitoloFinestraVendita(modo, utente) : RiferimentoPredefinitoVendita(modo);
  const int codici[3] = {vendita ? VenditaCodice1 : ScaricoCodice1,
                         vendita ? VenditaCodice2 : ScaricoCodice2,
                         vendita ? VenditaCodice3 : ScaricoCodice3};
  for (int i = 0; i < 3; ++i) {
    if (codici[i] <= 0) continue;
    const QString testo = CategoriaConNumero(i, codici[i], 1);
    s.Categorie[std::size_t(i)] = testo.isEmpty() ? QString::number(codici[i]) : testo;
  }
  // The user's number as the category the settings link to users.
  const int categoria = ParametriEditor.CategoriaUtente;
  if (utente > 0 && categoria >= 1 && categoria <= 3) {
    const QString testo = CategoriaConNumero(categoria - 1, utente, 1);
    s.Categorie[std::size_t(categoria - 1)] = testo.isEmpty() ? QString::number(utente) : testo;
  }
  s.NuovoCliente = vendita && VenditaNuovoClienteOk;
  s.InserisciOrario = VenditaOrarioOk;
  s.IndicePagamento =
      std::clamp(ParametriEditor.TipoPagamentoPredefinito, 0, NumeroTipiPagamento - 1);
  s.AggiornaQuantita = true;
  s.ContiPrimaNota = vendita && VenditaAggiornaContiOk;
  return v;
}

// The start page from its stored number: 2 "Info", 3 "Dati ", 4 "Stampa", 6 or 7
// "Touch-screen", 9 "Tastiera", else "Totali"; a hidden page is not taken. The touch setting of
// the system starts on "Touch-screen".
void PaginaInizialeVendita(FinestraVendita& f) {
  const int numero = TouchScreenOk ? 6 : VenditaPagina;
  QWidget* pagina = f.TabSheet_Totali;
  switch (numero) {
    case 2:
      pagina = f.TabSheet_Info;
      break;
    case 3:
      pagina = f.TabSheet_Dati;
      break;
    case 4:
      pagina = f.TabSheet_Stampa;
      break;
    case 6:
    case 7:
      pagina = f.TabSheet_Touch;
      break;
    case 9:
      pagina = f.TabSheet_Tastiera;
      break;
    default:
      break;
  }
  const int indice = f.PageControl1->indexOf(pagina);
  if (indice < 0 || !f.PageControl1->isTabVisible(indice)) pagina = f.TabSheet_Totali;
  f.PageControl1->setCurrentWidget(pagina);
}

}  // namespace

bool ApriVenditaDettaglio(bool vendita, bool scambio, int indice) {
  const int modo = vendita ? 1 : 0;
  const int tipo = vendita ? TipoEditorVendita : TipoEditorScaricoMerce;
  VenditaAggiornata = false;
  // The batch form of the off-line import: on an on-line station with off-line sales, every
  // one of them is concluded without showing the window.
  const bool diretto = indice != 0;
  if (diretto && ModoOffLine == 2 && EsistonoVenditeOffLine()) {
    if (!ControllaAccesso(7, true, true)) return false;
    return ContabilizzaVenditeOffLine() > 0;
  }

  if (!ControllaAccesso(7, true, true)) return false;
  if (!ControllaArchivioEsiste(AArticoli78)) return false;

  CaricaParametriEditor(tipo);
  int utente = 0;
  if (!UtenteVenditaDettaglio(!vendita, scambio, 0, utente)) return false;
  utente = std::clamp(utente, 0, NumeroUtentiEditor);

  // The sale works on rows and a type of its own (its Vendita, and the documents it hands to the
  // print, the labels, the layout editor, the analysis and the journal search): the document the
  // caller is editing keeps its type, header and rows.

  int listino = ParametriEditor.ListinoIniziale <= 0 ? 1 : ParametriEditor.ListinoIniziale;
  if (listino == 7) Avvisa(QStringLiteral("Viene applicato il Costo Ultimo"));

  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  int concluse = 0;
  {
    FinestraVendita f;
    StatoFinestraVendita& w = f.Finestra();
    w.FinestraAttiva = false;
    w.SospendiOk = false;
    w.CostoVisibile = AccessoCostiAcquisto();
    f.Righe().ImpostaOrdine(ImpostaOrdineColonneVendita(ParametriEditor.OrdineColonnePersOk,
                                                        ParametriEditor.OrdineColonne));
    w.ColonnaFinoA = ParametriEditor.DigitaFinoA;

    // The sale: a new one, or the one suspended (or handed over by the document line editor).
    Vendita v = NuovaVenditaDettaglio(modo, scambio, utente, listino);
    RiprendiVenditaSospesa(v);
    v.stato.ModoVendita = modo;
    v.stato.UsaAppVendDett = scambio;
    v.stato.UtenteVendita = utente;
    v.stato.ListinoAttivo = listino;
    v.stato.OraVenditaOffLine = 0;
    f.Stato() = v.stato;
    f.PreparaModoVendita();
    // The stored options into their controls; the sale (new, or the one suspended) then shows
    // its own header and update options.
    ApplicaParametriVendita(f);
    f.MostraVendita(v);
    f.ImpostaLarghezzeColonne();
    PaginaInizialeVendita(f);

    w.FinestraAttiva = true;
    platform::MostraModale(f);
    w.FinestraAttiva = false;
    concluse = w.VenditeConcluse;
    BloccaDataVendita = f.LeggiTestata().BloccaData;
    SalvaParametriVendita(f);
  }
  RipristinaContoAttivo(conto);
  return concluse > 0;
}

}  // namespace qo
