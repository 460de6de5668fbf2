/*
 * Builds two pages of a summary window, one for collecting or paying several documents together
 * and one for bank receipts or a multiple selection, and carries out their commands. Button clicks
 * arrive in PagineIncassiRiep, which takes the current row or the row lists from riepilogo_ and
 * changes ListaIncasso or ListaRiBa. The list handlers then call AggiornaTesti(), which rewrites
 * labels and visibility from those two lists and redraws the grid. The lists are thus the state
 * and the controls mirror them. Collecting, printing and bank receipts are handed to other
 * windows, to which a list goes as text or as a linked chain of documents.
 */
#include "document_summaries/summary_collections_window.h"

#include "document_output/document_output.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "document_summaries/summary_window.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "receivables/collection.h"
#include "receivables/riba_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace qo {

namespace {

using platform::CreaControllo;

}  // namespace

// Both pages are built in full whatever the type and mode, and only afterwards is it decided which
// of them become tabs. AggiornaTesti() and the slots can therefore use every control without
// testing whether its page is shown. The texts switch between customer and supplier wording
// through acquisti_, which is true for type 5 alone.
PagineIncassiRiep::PagineIncassiRiep(TFormRiepil& riepilogo, QTabWidget* pagine, int tipo, int modo,
                                     bool selezione)
    : QObject(&riepilogo), riepilogo_(riepilogo), tipo_(tipo), acquisti_(tipo == 5) {
  // Set once here and read later in two places that must agree: AggiornaTesti() shows
  // BitBtn10_RiBa for 1 or BitBtn10_StDD for 2, and CreaRiBaOStampa(), the slot of both buttons,
  // picks its branch from the same value.
  TipoListaSelezione = selezione ? 2 : 1;
  Modo = modo;
  const QString chi = acquisti_ ? QStringLiteral("fornitore") : QStringLiteral("cliente");
  // The pages sit in the summary's lower area: their controls scroll when it is low.
  TabSheet4_IncMult = new QWidget;
  TabSheet4_IncMult->setObjectName(QStringLiteral("TabSheet4_IncMult"));
  auto* p = new QWidget;
  CheckBox1 =
      CreaControllo<QCheckBox>(p, "CheckBox1", TestoCheckBoxIncasso(ListaIncasso, acquisti_));
  CheckBox2 =
      CreaControllo<QCheckBox>(p, "CheckBox2",
                               acquisti_ ? QStringLiteral("Pagamento relativo a fornitori diversi")
                                         : QStringLiteral("Incasso relativo a clienti diversi"));
  Edit2 = CreaControllo<QLineEdit>(p, "Edit2");
  BitBtn11 = CreaControllo<QPushButton>(p, "BitBtn11", QStringLiteral("Cerca doc."));
  BitBtn8 = CreaControllo<QPushButton>(p, "BitBtn8", QStringLiteral("Aggiungi"));
  BitBtn9 = CreaControllo<QPushButton>(p, "BitBtn9", QStringLiteral("Togli"));
  BitBtn7 = CreaControllo<QPushButton>(p, "BitBtn7", QStringLiteral("Azzera"));
  BitBtn_Inc_AggTutti =
      CreaControllo<QPushButton>(p, "BitBtn_Inc_AggTutti", QStringLiteral("Agg.Tutti"));
  BitBtn10 = CreaControllo<QPushButton>(
      p, "BitBtn10",
      acquisti_ ? QStringLiteral("Paga i documenti") : QStringLiteral("Incassa documenti"));
  Label17 = CreaControllo<QLabel>(p, "Label17", QStringLiteral("Importo:"));
  Label18 = CreaControllo<QLabel>(p, "Label18", ImportoStd(0));
  // The amount collected or paid (Edit2) the search covers.
  Label19 = CreaControllo<QLabel>(
      p, "Label19", acquisti_ ? QStringLiteral("Importo pagato") : QStringLiteral("Importo incassato"));
  Label_IncMult =
      CreaControllo<QLabel>(p, "Label_IncMult", EtichettaListaIncasso(ListaIncasso, acquisti_));
  Edit1_IncMult = CreaControllo<QLineEdit>(p, "Edit1_IncMult");
  // The field only mirrors ListaIncasso.Voci: AggiornaTesti() overwrites it, and no code reads it
  // back, so text typed here would never reach the list.
  Edit1_IncMult->setReadOnly(true);
  Button_VisSelzInc =
      CreaControllo<QPushButton>(p, "Button_VisSelzInc", QStringLiteral("Vis. solo Selezionati"));
  // The hints name the list as its label reads with no document in it.
  const QString lista = u'"' + EtichettaListaIncasso(ListaIncassoRiep(), acquisti_) + u'"';
  BitBtn10->setToolTip(
      acquisti_ ? QStringLiteral("Effettua il pagamento di tutta la lista dei documenti selezionati")
                : QStringLiteral("Incassa la lista dei documenti selezionati"));
  BitBtn_Inc_AggTutti->setToolTip(QStringLiteral("Aggiunge tutti i documenti nella lista dei ") +
                                  lista);
  BitBtn8->setToolTip(QStringLiteral("Aggiunge il documento attivo nella lista dei ") + lista);
  BitBtn11->setToolTip(QStringLiteral("Cerca i documenti che possono essere coperti dall'") +
                       Label19->text());
  Button_VisSelzInc->setToolTip(
      QStringLiteral("Visualizza nel Riepilogo solo i documenti ") +
      (acquisti_ ? QStringLiteral("da Pagare") : QStringLiteral("da Incassare")));
  // This button and Button_ModInc are created as children of p but are left out of the layout
  // below.
  Button_RegInc = CreaControllo<QPushButton>(
      p, "Button_RegInc", acquisti_ ? QStringLiteral("Reg. Pagam.") : QStringLiteral("Reg. Incasso"));
  Button_RegInc->setToolTip(
      acquisti_ ? QStringLiteral("Consente di registrare il pagamento relativo alla riga attiva")
                : QStringLiteral("Consente di registrare l'incasso relativo alla riga attiva"));
  Button_ModInc = CreaControllo<QPushButton>(
      p, "Button_ModInc", acquisti_ ? QStringLiteral("Modifica Pag.") : QStringLiteral("Modifica Inc."));
  Button_ModInc->setToolTip(
      acquisti_ ? QStringLiteral("Consente di modificare i dati relativi al pagamento")
                : QStringLiteral("Consente di modificare i dati relativi all'incasso"));
  // The summary window places these two on its first button bar.
  using platform::LayoutFinestra;
  using platform::LayoutRiga;
  LayoutFinestra(
      p,
      {LayoutRiga({CheckBox1, CheckBox2, platform::Elastico{}}),
       LayoutRiga({Label17, Label18, Label19, Edit2, BitBtn11, platform::Elastico{}}),
       LayoutRiga({BitBtn8, BitBtn9, BitBtn7, BitBtn_Inc_AggTutti, BitBtn10, platform::Elastico{}}),
       Label_IncMult, Edit1_IncMult, LayoutRiga({Button_VisSelzInc, platform::Elastico{}}),
       platform::Elastico{}});
  LayoutFinestra(TabSheet4_IncMult,
                 {platform::AreaScorrevole(TabSheet4_IncMult, "ScrollBox_IncMult", p)});

  TabSheet5_RiBa_St = new QWidget;
  TabSheet5_RiBa_St->setObjectName(QStringLiteral("TabSheet5_RiBa_St"));
  auto* q = new QWidget;
  BitBtn8_RiBa = CreaControllo<QPushButton>(q, "BitBtn8_RiBa", QStringLiteral("Aggiungi uno"));
  BitBtn9_RiBa = CreaControllo<QPushButton>(q, "BitBtn9_RiBa", QStringLiteral("Togli uno"));
  BitBtn7_RiBa = CreaControllo<QPushButton>(q, "BitBtn7_RiBa", QStringLiteral("Azzera"));
  BitBtn_RiBa_AggTutti =
      CreaControllo<QPushButton>(q, "BitBtn_RiBa_AggTutti", QStringLiteral("Agg.Tutti"));
  BitBtn10_RiBa =
      CreaControllo<QPushButton>(q, "BitBtn10_RiBa", QStringLiteral("Crea Ricevute Bancarie"));
  BitBtn10_StDD =
      CreaControllo<QPushButton>(q, "BitBtn10_StDD", QStringLiteral("Stampa (crea, invia, ...)"));
  // The selection page acts on the documents selected.
  BitBtn10_VisDD = CreaControllo<QPushButton>(q, "BitBtn10_VisDD",
                                              QStringLiteral("Visualizza doc. dei Selezionati"));
  BitBtn10_ContabDD =
      CreaControllo<QPushButton>(q, "BitBtn10_ContabDD", QStringLiteral("Contabilizza solo Selezio."));
  BitBtn10_FilDD = CreaControllo<QPushButton>(q, "BitBtn10_FilDD",
                                              QStringLiteral("Crea Filconad doc. Selezionati"));
  // Their visibility depends on the selezione argument alone. AggiornaTesti() does not touch these
  // three, so what is set here holds when the list becomes empty or full.
  for (QPushButton* b : {BitBtn10_VisDD, BitBtn10_ContabDD, BitBtn10_FilDD}) b->setVisible(selezione);
  Label23a = CreaControllo<QLabel>(q, "Label23a", QStringLiteral("0"));
  Label23b = CreaControllo<QLabel>(q, "Label23b", ImportoStd(0));
  Label_RiBa = CreaControllo<QLabel>(
      q, "Label_RiBa",
      selezione ? QStringLiteral("Lista dei documenti selezionati")
                : QStringLiteral("Lista dei documenti di cui si vuole emettere le Ri.Ba."));
  Edit1_RiBa = CreaControllo<QLineEdit>(q, "Edit1_RiBa");
  Edit1_RiBa->setReadOnly(true);
  Button_VisSelzRiBa =
      CreaControllo<QPushButton>(q, "Button_VisSelzRiBa",
                                 selezione ? QStringLiteral("Riepil. solo Selezionati")
                                           : QStringLiteral("Vis. solo Selezionati"));
  Button_VisSelzRiBa->setToolTip(
      selezione ? QStringLiteral("Visualizza nel Riepilogo solo i documenti Selezionati ed elencati "
                                 "nella lista in basso")
                : QStringLiteral("Visualizza nel Riepilogo solo i documenti di cui si vuole "
                                 "emettere le Ri.Ba."));
  LayoutFinestra(q, {LayoutRiga({BitBtn8_RiBa, BitBtn9_RiBa, BitBtn7_RiBa, BitBtn_RiBa_AggTutti,
                                 BitBtn10_RiBa, BitBtn10_StDD, platform::Elastico{}}),
                     LayoutRiga({BitBtn10_VisDD, BitBtn10_ContabDD, BitBtn10_FilDD,
                                 platform::Elastico{}}),
                     LayoutRiga({Label23a, Label23b, platform::Elastico{}}), Label_RiBa, Edit1_RiBa,
                     LayoutRiga({Button_VisSelzRiBa, platform::Elastico{}}), platform::Elastico{}});
  LayoutFinestra(TabSheet5_RiBa_St,
                 {platform::AreaScorrevole(TabSheet5_RiBa_St, "ScrollBox_RiBa", q)});

  // The two pages are decided separately. Type 5 in mode RiepilogoIncassi with selezione true gets
  // both "Pagamento multiplo" and "Selezione multipla"; type 2 with selezione true gets the
  // selection page alone; type 2 without it gets neither.
  const bool incassi = tipo == 1 || tipo == 5;
  // Remembered because it also settles ownership: a page given to addTab() belongs to the tab
  // widget, and the destructor must delete only a page that was not.
  paginaIncasso_ = incassi && modo == RiepilogoIncassi;
  if (paginaIncasso_)
    pagine->addTab(TabSheet4_IncMult, acquisti_ ? QStringLiteral("Pagamento multiplo")
                                                : QStringLiteral("Incasso multiplo"));
  // This condition has to stay equal to the two addTab() branches below. If it were false for a
  // page that was added, the destructor would delete a page the tab widget holds; if true for one
  // that was not, the page would leak.
  paginaRiBa_ = (tipo == 1 && modo == RiepilogoIncassi) || selezione;
  if (tipo == 1 && modo == RiepilogoIncassi)
    pagine->addTab(TabSheet5_RiBa_St, QStringLiteral("Ricevute Bancarie"));
  else if (selezione)
    pagine->addTab(TabSheet5_RiBa_St, QStringLiteral("Selezione multipla"));
  (void)chi;

  // Both buttons share one method; the flag ends up in RichiestaIncasso::Annulla and tells a
  // change of an existing collection from a new one.
  connect(Button_RegInc, &QPushButton::clicked, this, [this] { RegistraIncassoRiga(false); });
  connect(Button_ModInc, &QPushButton::clicked, this, [this] { RegistraIncassoRiga(true); });
  connect(BitBtn8, &QPushButton::clicked, this, &PagineIncassiRiep::AggiungiIncasso);
  connect(BitBtn9, &QPushButton::clicked, this, &PagineIncassiRiep::TogliIncasso);
  connect(BitBtn7, &QPushButton::clicked, this, &PagineIncassiRiep::AzzeraIncasso);
  connect(BitBtn_Inc_AggTutti, &QPushButton::clicked, this,
          &PagineIncassiRiep::AggiungiTuttiIncassoClick);
  connect(BitBtn11, &QPushButton::clicked, this, &PagineIncassiRiep::CercaDocClick);
  connect(BitBtn10, &QPushButton::clicked, this, &PagineIncassiRiep::IncassaListaDocumenti);
  connect(BitBtn8_RiBa, &QPushButton::clicked, this, &PagineIncassiRiep::AggiungiRiBaClick);
  connect(BitBtn9_RiBa, &QPushButton::clicked, this, &PagineIncassiRiep::TogliRiBaClick);
  connect(BitBtn7_RiBa, &QPushButton::clicked, this, &PagineIncassiRiep::AzzeraRiBaClick);
  connect(BitBtn_RiBa_AggTutti, &QPushButton::clicked, this,
          &PagineIncassiRiep::AggiungiTuttiRiBaClick);
  connect(BitBtn10_RiBa, &QPushButton::clicked, this, &PagineIncassiRiep::CreaRiBaOStampa);
  connect(BitBtn10_StDD, &QPushButton::clicked, this, &PagineIncassiRiep::CreaRiBaOStampa);
  // The three selection buttons call the same method of the summary and differ only in the last
  // argument, 1, 2 or 3, which chooses the action.
  connect(BitBtn10_VisDD, &QPushButton::clicked, &riepilogo_,
          [this] { riepilogo_.EseguiSuDocumentiRiepilogo(true, 1); });
  connect(BitBtn10_ContabDD, &QPushButton::clicked, &riepilogo_,
          [this] { riepilogo_.EseguiSuDocumentiRiepilogo(true, 2); });
  connect(BitBtn10_FilDD, &QPushButton::clicked, &riepilogo_,
          [this] { riepilogo_.EseguiSuDocumentiRiepilogo(true, 3); });
  connect(Button_VisSelzInc, &QPushButton::clicked, &riepilogo_, &TFormRiepil::SoloSelezionati);
  connect(Button_VisSelzRiBa, &QPushButton::clicked, &riepilogo_, &TFormRiepil::SoloSelezionati);
  // CheckBox1 is the switch of the collection page: toggling it changes no list, but
  // AggiornaTesti() shows or hides most of the page's controls by it.
  connect(CheckBox1, &QCheckBox::toggled, this, &PagineIncassiRiep::AggiornaTesti);
  connect(Edit2, &QLineEdit::textChanged, this, &PagineIncassiRiep::AggiornaTesti);
  // The amount is reformatted only when editing ends, so the text does not change under the user's
  // cursor. An empty field stays empty, because emptiness has a meaning: it hides BitBtn11 and
  // makes IncassaListaDocumenti() use the list's own sum. When setText() changes the text,
  // textChanged fires and AggiornaTesti() runs again.
  connect(Edit2, &QLineEdit::editingFinished, this, [this] {
    if (Edit2->text().trimmed().isEmpty()) return;
    QString testo;
    RiformattaNumeroAvvisa(Edit2->text(), CodFormatoImporti, testo);
    Edit2->setText(testo);
  });
  // Sets the starting visibility for two empty lists. It also calls riepilogo_.RidisegnaGriglia(),
  // so the summary must be able to take that call while this constructor is still running.
  AggiornaTesti();
}

// Pages that became tabs are children of the tab widget and die with it. The others were created
// without a parent, so nobody else would free them; deleting a page also deletes the controls
// inside it.
PagineIncassiRiep::~PagineIncassiRiep() {
  if (!paginaIncasso_) delete TabSheet4_IncMult;
  if (!paginaRiBa_) delete TabSheet5_RiBa_St;
}

// Registers, or with modifica changes, the collection of the current row alone; ListaIncasso is
// neither read nor altered. Types other than 1 and 5 are ignored.
void PagineIncassiRiep::RegistraIncassoRiga(bool modifica) {
  if (tipo_ != 1 && tipo_ != 5) return;
  if (riepilogo_.RigaCorrente() == nullptr) return;
  // A document not yet posted is offered for posting first (the list may be read again).
  riepilogo_.ChiediContabilizzazione();
  // The row is fetched again on purpose: a pointer taken before ChiediContabilizzazione() could
  // refer to a row that no longer exists. The current row may also have gone, hence the second
  // null test; a row whose number is zero or negative has no document to collect.
  RigaRiepilogo* r = riepilogo_.RigaCorrente();
  if (r == nullptr || r->Numero <= 0) return;
  const SchemaColonneRiep& c = riepilogo_.Colonne();
  // Takes the amounts and the date as the text of the grid cell, so the collection window receives
  // them formatted as in the summary. The lambda holds r by reference and is valid only after the
  // null test above.
  const auto cella = [&](ColonnaRiep k) { return TestoCellaRiepilogo(c, k, *r); };
  RichiestaIncasso richiesta;
  richiesta.Tipo = tipo_;
  richiesta.Anno = r->Anno;
  richiesta.Serie = r->Bollettario;
  richiesta.Documenti = QString::number(r->Numero);
  richiesta.NumeroFattura = cella(ColonnaRiep::Numero);
  richiesta.DataDoc = cella(ColonnaRiep::Data);
  richiesta.NomeParte = r->Nome;
  richiesta.ImportoDoc = cella(ColonnaRiep::Totale);
  richiesta.GiaPagato = cella(ColonnaRiep::Incassato);
  richiesta.Annulla = modifica;
  richiesta.TuttiContabilizzati = true;
  const bool registrato = IncassaDocumento(richiesta);
  if (registrato) riepilogo_.Button_RivisClick();
}

// Asks about posting first and adds the row afterwards, fetching it anew for the same reason as in
// RegistraIncassoRiga(). If no row is current after the question, nothing is added but the texts
// are still brought up to date.
void PagineIncassiRiep::AggiungiIncasso() {
  if (riepilogo_.RigaCorrente() == nullptr) return;
  riepilogo_.ChiediContabilizzazione();
  if (RigaRiepilogo* r = riepilogo_.RigaCorrente())
    AggiungiIncassoMultiplo(ListaIncasso, *r, CheckBox2->isChecked(), acquisti_);
  AggiornaTesti();
}

void PagineIncassiRiep::TogliIncasso() {
  if (RigaRiepilogo* r = riepilogo_.RigaCorrente()) TogliIncassoMultiplo(ListaIncasso, *r);
  AggiornaTesti();
}

void PagineIncassiRiep::AzzeraIncasso() {
  // Passes the rows of RigheLista() and not just the current one, because emptying the list must
  // also take the mark off whichever rows carry it.
  AzzeraIncassoMultiplo(ListaIncasso, riepilogo_.RigheLista());
  AggiornaTesti();
}

// Works in two passes, all the posting questions first and the adding after. Adding during the
// first pass could leave marks on rows that a later question causes to be read again.
void PagineIncassiRiep::AggiungiTuttiIncassoClick() {
  // Each document not yet posted is offered for posting, as when added one by one.
  for (int riga = 1; riepilogo_.RigaGriglia(riga) != nullptr; ++riga)
    riepilogo_.ChiediContabilizzazione(riga);
  // RigheLista() is called only now, after the last question, so the rows marked are those the
  // summary holds at this point.
  AggiungiTuttiIncasso(ListaIncasso, riepilogo_.RigheLista(), CheckBox2->isChecked(), acquisti_);
  AggiornaTesti();
}

// Searches the rows currently shown, unlike "Agg.Tutti", which works on RigheLista(). The rows are
// copied into a local vector, so the search cannot alter the summary's own rows or their marks.
void PagineIncassiRiep::CercaDocClick() {
  std::vector<RigaRiepilogo> righe;
  for (const RigaRiepilogo* r : riepilogo_.RigheMostrate()) righe.push_back(*r);
  CercaDocumentiImporto(ListaIncasso, righe, Edit2->text());
  AggiornaTesti();
}

// Sends the whole list to the collection window as one request. Unlike the single-row request it
// sets no series and passes the working year, since each token carries its own year and series.
void PagineIncassiRiep::IncassaListaDocumenti() {
  if (ListaIncasso.Voci.isEmpty()) return;
  // The sum of the residues is only the default; an amount typed in Edit2 replaces it. With a sum
  // of 150 and 100 typed, ImportoDoc carries 100.
  double importo = ListaIncasso.Importo;
  if (!Edit2->text().trimmed().isEmpty())
    importo = ConvertiRealeAvvisa(Edit2->text(), CodFormatoImporti);
  // Whether every listed document is posted: the walk stops at the first that is not; a
  // token whose row is not shown does not count against.
  bool tuttiContabilizzati = true;
  for (const QString& voce : ListaIncasso.Voci) {
    for (const RigaRiepilogo* r : riepilogo_.RigheMostrate()) {
      // The first shown row with the same token settles that token, and the break leaves only the
      // inner loop. The outer loop goes on to the next token unless an unposted row was found.
      if (TokenRigaRiepilogo(*r) != voce) continue;
      if (!r->TrasfIncass) tuttiContabilizzati = false;
      break;
    }
    if (!tuttiContabilizzati) break;
  }
  // Every item of the list names its year and series.
  RichiestaIncasso richiesta;
  richiesta.Tipo = tipo_;
  richiesta.Anno = AnnoLavoro;
  // Tokens are joined without a separator, as each starts with its own "-". Two entries
  // "-12/2024/A" and "-15/2024/A" give "-12/2024/A-15/2024/A", and dropping the first dash leaves
  // "12/2024/A-15/2024/A".
  richiesta.Documenti = ListaSenzaTrattino(ListaIncasso.Testo());
  richiesta.NumeroFattura = ListaIncasso.TestoLettere();
  richiesta.NomeParte = ListaIncasso.Nomi;
  richiesta.ImportoDoc = ImportoStd(importo);
  richiesta.Multiplo = true;
  richiesta.ClientiDiversi = CheckBox2->isChecked();
  richiesta.TuttiContabilizzati = tuttiContabilizzati;
  const bool registrato = IncassaDocumento(richiesta);
  if (registrato) riepilogo_.Button_RivisClick();
}

void PagineIncassiRiep::AggiungiRiBaClick() {
  if (RigaRiepilogo* r = riepilogo_.RigaCorrente()) AggiungiRiBa(ListaRiBa, *r);
  AggiornaTesti();
}

void PagineIncassiRiep::TogliRiBaClick() {
  if (RigaRiepilogo* r = riepilogo_.RigaCorrente()) TogliRiBa(ListaRiBa, *r);
  AggiornaTesti();
}

void PagineIncassiRiep::AzzeraRiBaClick() {
  AzzeraRiBa(ListaRiBa, riepilogo_.RigheLista());
  AggiornaTesti();
}

void PagineIncassiRiep::AggiungiTuttiRiBaClick() {
  AggiungiTuttiRiBa(ListaRiBa, riepilogo_.RigheLista());
  AggiornaTesti();
}

// Serves both the bank-receipt button and the print button. With an empty list it first tries to
// add the current row and gives up if the list is still empty. That guard also ensures that elenco
// has at least one element when its year is read below.
void PagineIncassiRiep::CreaRiBaOStampa() {
  if (ListaRiBa.Voci.isEmpty()) AggiungiRiBaClick();
  if (ListaRiBa.Voci.isEmpty()) return;
  if (TipoListaSelezione == 2) {
    // The output window limited to the listed documents, in list order.
    ElemElencoDoc* elenco = nullptr;
    // coda points at the link to fill next, first elenco itself and then the Succ of the last
    // element. Each document is thus appended at the end and list order is kept, with no special
    // case for the first.
    ElemElencoDoc** coda = &elenco;
    for (const QString& voce : ListaRiBa.Voci) {
      // Drops the leading dash and splits the rest: "-12/2024/A" gives "12", "2024" and "A". A
      // missing part would read as empty text through value(), hence as number 0, and not as an
      // index out of range.
      const QStringList parti = voce.mid(1).split(u'/');
      auto* e = new ElemElencoDoc;
      e->NumDoc = parti.value(0).toInt();
      e->Anno = parti.value(1).toInt();
      e->Bollettario = IndiceBollettarioDaLettera(parti.value(2));
      *coda = e;
      coda = &e->Succ;
    }
    // The year passed is that of the first listed document; the others keep their own in the Anno
    // of their element.
    ApriStampaDocumentiAnno(tipo_, elenco->Anno, 0, 8, elenco, 1);
    // The chain is released as soon as the call returns, so the output window must not hold on to
    // elenco afterwards.
    LiberaLista(elenco);
    riepilogo_.Button_RivisClick();
  } else {
    ApriRicevuteBancarie(tipo_, ListaSenzaTrattino(ListaRiBa.Testo()));
    CopiaRiBaInIncasso(ListaRiBa, ListaIncasso);
    // The copied documents may belong to several customers, so the option for different ones is
    // switched on. IncassaListaDocumenti() passes it on as ClientiDiversi.
    CheckBox2->setChecked(true);
  }
  AggiornaTesti();
}

// Brings both pages in line with the two lists; handlers that change a list call it last. It
// changes no list itself, so it can be called at any time, and it also runs at each change of the
// text in Edit2.
void PagineIncassiRiep::AggiornaTesti() {
  Label18->setText(ImportoStd(ListaIncasso.Importo));
  Label_IncMult->setText(EtichettaListaIncasso(ListaIncasso, acquisti_));
  CheckBox1->setText(TestoCheckBoxIncasso(ListaIncasso, acquisti_));
  Edit1_IncMult->setText(ListaIncasso.Testo());
  const bool attivo = CheckBox1->isChecked();
  // First step of two: everything here follows CheckBox1. BitBtn7, BitBtn9 and CheckBox2 are then
  // narrowed below to a list that is not empty, so this loop must stay before those lines or it
  // would show them again.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2, BitBtn7, BitBtn8, BitBtn9, Label17,
                                                    Label18, Label19, Label_IncMult,
                                                    Edit1_IncMult, Edit2})
    w->setVisible(attivo);
  BitBtn11->setVisible(attivo && !Edit2->text().trimmed().isEmpty());
  const bool incassa = attivo && !ListaIncasso.Voci.isEmpty();
  BitBtn10->setVisible(incassa);
  BitBtn7->setVisible(incassa);
  BitBtn9->setVisible(incassa);
  CheckBox2->setVisible(incassa);

  Label23a->setText(QString::number(ListaRiBa.NumDoc));
  Label23b->setText(ImportoStd(ListaRiBa.Importo));
  Edit1_RiBa->setText(ListaRiBa.Testo());
  const bool piena = !ListaRiBa.Voci.isEmpty();
  BitBtn7_RiBa->setVisible(piena);
  BitBtn9_RiBa->setVisible(piena);
  BitBtn10_RiBa->setVisible(piena && TipoListaSelezione == 1);
  BitBtn10_StDD->setVisible(piena && TipoListaSelezione == 2);
  const bool modoSenzaSelezione = Modo == 3 || Modo == 6 || Modo == 7;
  // isVisibleTo() asks whether the button would be visible if its page were, whereas isVisible()
  // would be false whenever another tab is in front. It reads the state set above for BitBtn9, so
  // it must come after it.
  Button_VisSelzInc->setVisible(BitBtn9->isVisibleTo(TabSheet4_IncMult) &&
                                !ListaRiBa.Voci.isEmpty() && !modoSenzaSelezione);
  // Where the collection page is not a tab, its list is left out of the decision; where it is, the
  // button needs that list to be empty.
  Button_VisSelzRiBa->setVisible(BitBtn9_RiBa->isVisibleTo(TabSheet5_RiBa_St) &&
                                 (!paginaIncasso_ || ListaIncasso.Voci.isEmpty()) &&
                                 !modoSenzaSelezione);
  // The grid is redrawn because adding, removing or clearing may have changed the marks of its
  // rows.
  riepilogo_.RidisegnaGriglia();
}

}  // namespace qo
