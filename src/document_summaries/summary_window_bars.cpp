// The two button bars of the summary window, switched by "Altri ...", and the commands on them
// that are not the row actions: searching, the counterpart of a row, the exports of the list,
// the exchange-system data, the tools (calculator, cash-journal card, help) and the reference
// date.

#include "cashjournal/journal_windows.h"
#include "document_output/batch_output.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/registry_map.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_exports.h"
#include "document_summaries/summary_tools.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/types/document_types.h"
#include "einvoice/import/sdi_portal_data.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/reference_date_window.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "receivables/registry_receivables.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/record_editor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::ElementoLayout;
using platform::LayoutRiga;

namespace {

// A bar of rows of controls that scrolls sideways when the window is narrower than its widest
// row.
QScrollArea* BarraTasti(QWidget* genitore, const char* nome,
                        std::initializer_list<QLayout*> righe) {
  // The content widget starts without a parent and is handed to RigaScorrevole together with the
  // real parent. addLayout takes ownership of each row, so the layouts passed in must not belong
  // to another layout already.
  auto* barra = new QWidget;
  auto* colonna = new QVBoxLayout(barra);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->setSpacing(2);
  for (QLayout* riga : righe) colonna->addLayout(riga);
  return platform::RigaScorrevole(genitore, nome, barra);
}

// One place of a bar for buttons of which only one is shown at a time: whichever is visible
// stands where the first one stands.
QWidget* PostoCondiviso(std::initializer_list<QWidget*> pulsanti) {
  // QHBoxLayout gives no room to hidden widgets, and with no margins or spacing the visible button
  // fills the place from its left edge. Nothing here hides the others: if two were visible at
  // once, they would stand side by side.
  auto* posto = new QWidget;
  auto* layout = new QHBoxLayout(posto);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* p : pulsanti) layout->addWidget(p);
  return posto;
}

// The button has no caption, so the tooltip is the only text that explains it. The icon is taken
// from the parent's style, which means the parent must not be null.
QPushButton* Glifo(QWidget* genitore, const char* nome, QStyle::StandardPixmap icona,
                   const QString& suggerimento) {
  auto* b = CreaControllo<QPushButton>(genitore, nome);
  b->setIcon(genitore->style()->standardIcon(icona));
  b->setToolTip(suggerimento);
  return b;
}

}  // namespace

// Builds both bars once and wires their commands. It creates only part of the buttons: the others,
// with Label_Oggi1, GroupBox_Trasf, PageControl1 and PagineIncassi, must exist before the call
// because they are used without a check. tipo_, modo_ and SottoModoFE must be set too, since
// captions and some visibility are fixed here from their values.
void TFormRiepil::CreaBarreTasti() {
  const bool vendita = DocDiVendita(tipo_);
  // First bar.
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_trov->setToolTip(QStringLiteral("Cerca una frase all'interno della tabella"));
  Button_succ = Glifo(this, "Button_succ", QStyle::SP_ArrowForward,
                      QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  // There is nothing to continue before a first search. Button_trovClick turns this button on or
  // off after each search, according to the result.
  Button_succ->setEnabled(false);
  Button_StRiep =
      CreaControllo<QPushButton>(this, "Button_StRiep", QStringLiteral("Stampa Riepilogo"));
  Button_IncMult = CreaControllo<QPushButton>(
      this, "Button_IncMult",
      vendita ? QStringLiteral("Incasso Multiplo") : QStringLiteral("Pag. Multiplo"));
  Button_IncMult->setToolTip(
      vendita ? QString::fromUtf8("Visualizza la scheda per gestire l’incasso contemporaneo di più "
                                  "documenti")
              : QString::fromUtf8("Visualizza la scheda per gestire il pagamento contemporaneo di "
                                  "più documenti"));
  Button_RiBa = CreaControllo<QPushButton>(this, "Button_RiBa", QStringLiteral("Ri.Ba."));
  Button_ec = CreaControllo<QPushButton>(this, "Button_ec", QStringLiteral("E/Conto"));
  Button_cl = CreaControllo<QPushButton>(
      this, "Button_cl", vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
  // Both tooltips end with the caption just given to Button_cl, for example "Visualizza
  // l'anagrafica del Cliente", so that button has to be created before either tooltip is composed,
  // even though one of them belongs to Button_ec.
  Button_cl->setToolTip(QStringLiteral("Visualizza l'anagrafica del ") + Button_cl->text());
  Button_ec->setToolTip(QStringLiteral("Visualizza l'estratto conto del ") + Button_cl->text());
  Button_Fil = CreaControllo<QPushButton>(this, "Button_Fil", QStringLiteral("Riepilogo GDO"));
  Button_Fil->setToolTip(
      QStringLiteral("Consente di creare un riepilogo delle fatture in formato Filconad per la GDO"));
  Button_Comm = CreaControllo<QPushButton>(this, "Button_Comm",
                                           QStringLiteral("Esporta x il Commercialista"));
  // The folder name is worked out here for the tooltip, from the series and working date of this
  // moment. Button_CommClick works it out again at each click.
  Button_Comm->setToolTip(QStringLiteral("Consente di creare la cartella (") +
                          NomeEsportazioneCommercialista() +
                          QStringLiteral(") per il Commercialista che contiene i file relativi alle "
                                         "FE presenti nel riepilogo"));
  Button_InvArch = CreaControllo<QPushButton>(this, "Button_InvArch",
                                              QStringLiteral("Invio file archivio FE (zip)"));
  Button_SdI = CreaControllo<QPushButton>(this, "Button_SdI", QStringLiteral("Importa Dati SdI"));
  Button_AntXml =
      CreaControllo<QPushButton>(this, "Button_AntXml", QStringLiteral("Anteprima F.E."));
  Button_Nuovo1 = Glifo(this, "Button_Nuovo1", QStyle::SP_FileIcon,
                        QStringLiteral("Crea un nuovo documento"));
  Button_calc = Glifo(this, "Button_calc", QStyle::SP_DesktopIcon,
                      QStringLiteral("Calcolatrice"));
  Button_PNcont = Glifo(this, "Button_PNcont", QStyle::SP_FileDialogDetailedView,
                        QStringLiteral("Visualizza una scheda di prima nota"));
  Button_OptCol = Glifo(this, "Button_OptCol", QStyle::SP_ToolBarHorizontalExtensionButton,
                        QStringLiteral("Adatta la larghezza delle colonne"));
  Button_Altri1 = CreaControllo<QPushButton>(this, "Button_Altri1", QStringLiteral("Altri ..."));
  Button_Altri1->setToolTip(QStringLiteral("Visualizza gli altri tasti"));
  // These two buttons belong to the collections pages, which keep pointers to them. Adding them to
  // a place of the bar makes that place their Qt parent, so they are shown and destroyed with the
  // bar.
  QPushButton* Button_RegInc = PagineIncassi->Button_RegInc;
  QPushButton* Button_ModInc = PagineIncassi->Button_ModInc;

  // Second bar.
  Label_Oggi2 = CreaControllo<QLabel>(this, "Label_Oggi2");
  Label_Oggi2->setToolTip(Label_Oggi1->toolTip());
  // Starts hidden and empty. ImpostaDataRiferimento gives it the text and visibility of
  // Label_Oggi1, so the fixed date can be seen from either bar.
  Label_Oggi2->hide();
  Button_Raggr = CreaControllo<QPushButton>(this, "Button_Raggr", QStringLiteral("Raggruppa"));
  Button_Raggr->setToolTip(
      QStringLiteral("Raggruppa in una sola riga i documenti dello stesso intestatario"));
  Button_ExpRiep = CreaControllo<QPushButton>(this, "Button_ExpRiep", QStringLiteral("Esporta"));
  Button_ExpRiep->setToolTip(QStringLiteral("Esporta l'elenco dei documenti del riepilogo"));
  // The list export is offered only when SottoModoFE is 0. The value is read once, while the bars
  // are built.
  Button_ExpRiep->setVisible(SottoModoFE == 0);
  Button_Map = CreaControllo<QPushButton>(this, "Button_Map", QStringLiteral("Mappa"));
  Button_Map->setToolTip(
      vendita ? QStringLiteral("Visualizza la dislocazione su una mappa dei Clienti contenuti nel riepilogo")
              : QStringLiteral("Visualizza la dislocazione su una mappa dei Fornitori contenuti nel riepilogo"));
  CheckBox_TrTutti = CreaControllo<QCheckBox>(GroupBox_Trasf, "CheckBox_TrTutti", QStringLiteral("tutti"));
  // The check box joins the layout the group box already has, so GroupBox_Trasf must have been
  // given a layout earlier.
  GroupBox_Trasf->layout()->addWidget(CheckBox_TrTutti);
  Button_Help = Glifo(this, "Button_Help", QStyle::SP_DialogHelpButton, QStringLiteral("Help"));
  Button_Altri12 = CreaControllo<QPushButton>(this, "Button_Altri12", QStringLiteral("Altri ..."));
  Button_Altri12->setToolTip(QStringLiteral("Visualizza gli altri tasti"));
  JvXPButton3 = CreaControllo<QPushButton>(this, "JvXPButton3", QStringLiteral("Chiudi"));

  PageControl_Tasti = CreaControllo<QTabWidget>(this, "PageControl_Tasti");
  // With the tabs out of sight, the two "Altri ..." buttons change the bar through
  // MostraPaginaTasti.
  PageControl_Tasti->tabBar()->hide();
  PageControl_Tasti->setDocumentMode(true);
  // Created without a parent, like tasti2 below; addTab hands both pages over to
  // PageControl_Tasti, which then owns them.
  auto* tasti1 = new QWidget;
  tasti1->setObjectName(QStringLiteral("TabSheet_Tasti1"));
  // Buttons of one place: the mode, the type and the row decide which one shows. "Altri ..."
  // and "Chiudi" stay in sight beside the part that scrolls.
  platform::LayoutFinestra(
      tasti1,
      {LayoutRiga(
          {BarraTasti(
               tasti1, "ScrollBox_Tasti1",
               {LayoutRiga({Label_2clic, RadioButton_2cVis, RadioButton_2cSt, RadioButton_2cMail,
                            RadioButton_2cPec, RadioButton_2cCont, RadioButton_2cAnt, Elastico{},
                            Label_Oggi1, CheckBox_InSucc, CheckBox_AutoRiv}),
                LayoutRiga({Button_Ord, Button_Inv, Button_trov, Button_succ, Button_Rivis,
                            Button_VisDoc,
                            PostoCondiviso({Button_StDoc, Button_Comm, Button_InvArch, Button_SdI}),
                            PostoCondiviso({Button_StRiep, Button_Firma, Button_pecSdi}),
                            PostoCondiviso({Button_RegInc, Button_pec, Button_Fil}),
                            PostoCondiviso({Button_ModInc, Button_Arch, Button_RiBa}),
                            PostoCondiviso({Button_IncMult, Button_AntXml}), Elastico{}}),
                LayoutRiga({Button_ec, Button_cl, Button_ScarDoc, Button_Nuovo1, Button_calc,
                            Button_PNcont, Button_Cart, Button_OptCol, Elastico{}})}),
           platform::LayoutColonna({Elastico{}, Button_Altri1, BitBtn1})})});
  // "Anteprima F.E." takes the width of the button whose place it shares.
  Button_AntXml->setMinimumWidth(Button_IncMult->sizeHint().width());
  // The second bar is one row: a column with two short rows of controls, then the two group boxes
  // beside it, as tall as both rows together. The elastic element at the end takes the spare
  // width, so the controls stay packed to the left.
  auto* tasti2 = new QWidget;
  tasti2->setObjectName(QStringLiteral("TabSheet_Tasti2"));
  platform::LayoutFinestra(
      tasti2,
      {LayoutRiga(
          {BarraTasti(tasti2, "ScrollBox_Tasti2",
                      {LayoutRiga({platform::LayoutColonna(
                                       {LayoutRiga({Label_Oggi2, Button_Nasc, Button_Raggr,
                                                    Button_Nuovo2, Button_Agenti, CheckBox_ProvAll,
                                                    Button_ExpRiep, Button_Map, Button_Blocca}),
                                        LayoutRiga({CheckBox_CtrlNome, CheckBox_CtrlNum,
                                                    Button_Ctrl, Elastico{}})}),
                                   GroupBox_Fasi, GroupBox_Trasf, Elastico{}})}),
           platform::LayoutColonna({Button_Help, Button_Altri12, JvXPButton3})})});
  // The order of these two calls is relied on elsewhere: MostraPaginaTasti and PaginaTasti take
  // index 0 as page 1 and index 1 as page 2.
  PageControl_Tasti->addTab(tasti1, QStringLiteral("Tasti"));
  PageControl_Tasti->addTab(tasti2, QStringLiteral("Altri tasti"));
  platform::LayoutFinestra(this, {PageControl1, PageControl_Tasti});
  // Without the documents page there is no second bar to go to.
  Button_Altri1->setVisible(modo_ != RiepilogoRegistroIva);

  // The page changes first, so PaginaTasti already answers 2 while RigaAttivaCambiata runs. Going
  // back to the first bar does not make that call.
  connect(Button_Altri1, &QPushButton::clicked, this, [this] {
    MostraPaginaTasti(2);
    RigaAttivaCambiata();
  });
  connect(Button_Altri12, &QPushButton::clicked, this, [this] { MostraPaginaTasti(1); });
  // Closing from here ends the dialog with the Accepted result, not with Rejected.
  connect(JvXPButton3, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_trov, &QPushButton::clicked, this, [this] { Button_trovClick(false); });
  connect(Button_succ, &QPushButton::clicked, this, [this] { Button_trovClick(true); });
  connect(Button_StRiep, &QPushButton::clicked, this, [this] { StampaRiepilogoMostrato(true); });
  connect(Button_IncMult, &QPushButton::clicked, this, &TFormRiepil::Button_IncMultClick);
  connect(Button_RiBa, &QPushButton::clicked, this, &TFormRiepil::Button_RiBaClick);
  connect(Button_ec, &QPushButton::clicked, this, &TFormRiepil::Button_ecClick);
  connect(Button_cl, &QPushButton::clicked, this, &TFormRiepil::Button_clClick);
  connect(Button_Fil, &QPushButton::clicked, this, &TFormRiepil::Button_FilClick);
  connect(Button_Comm, &QPushButton::clicked, this, &TFormRiepil::Button_CommClick);
  // The same handler serves this button and Button_Comm. It does not know which one was pressed;
  // what it passes on to tell the cases apart is SottoModoFE.
  connect(Button_InvArch, &QPushButton::clicked, this, &TFormRiepil::Button_CommClick);
  connect(Button_ExpRiep, &QPushButton::clicked, this, &TFormRiepil::Button_ExpRiepClick);
  connect(Button_SdI, &QPushButton::clicked, this, &TFormRiepil::Button_SdIClick);
  connect(Button_AntXml, &QPushButton::clicked, this, &TFormRiepil::AnteprimaFileFE);
  connect(Button_Nuovo1, &QPushButton::clicked, this, &TFormRiepil::Button_Nuovo2Click);
  // The lambda uses nothing of the window, but naming this as context ends the connection when the
  // window is destroyed.
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  // The monthly card opens only if ScegliSchedaPnota returns true; otherwise the click has no
  // further effect.
  connect(Button_PNcont, &QPushButton::clicked, this, [] {
    if (ScegliSchedaPnota(QString(), false)) VisualizzaSchedaMensile();
  });
  connect(Button_OptCol, &QPushButton::clicked, this, &TFormRiepil::Button_OptColClick);
  connect(Button_Raggr, &QPushButton::clicked, this, [this] {
    // Grouped rows stay as they are until "Rivisualizza" reads the list again.
    {
      // The inner block limits the life of the guard to the grouping itself: it is destroyed
      // before the grid is drawn again below.
      platform::CursoreAttesaGuardia attesa;
      RaggruppaRigheRiepilogo(colonne_, righe_, mostrate_, ColonnaRiep::Nome);
    }
    // Grouping changes the rows held by the window, so the command is switched off to keep it from
    // running again on rows already grouped.
    Button_Raggr->setEnabled(false);
    EvidenziaCellaGrigliaJv(*JvSg1v, false, true);
    MostraRighe();
  });
  // Counterpart of the switch-off above: a click that asks for the list again makes grouping
  // available again.
  connect(Button_Rivis, &QPushButton::clicked, this, [this] { Button_Raggr->setEnabled(true); });
  connect(Button_Map, &QPushButton::clicked, this, [this] {
    // The map reads the town and the postal code of each row shown, from row 1.
    QList<QStringList> luoghi{QStringList()};
    // The list already holds one empty entry, which stands for the title row, so the index of an
    // entry equals its row number. With two documents shown it has three entries: 0 empty, 1 and 2
    // with town and postal code.
    for (const RigaRiepilogo* r : RigheMostrate())
      luoghi << QStringList{TestoCellaRiepilogo(colonne_, ColonnaRiep::Citta, *r),
                            TestoCellaRiepilogo(colonne_, ColonnaRiep::Cap, *r)};
    CreaMappaAnagrafiche(DocDiVendita(tipo_) ? ArchivioClienti : ArchivioFornitori, true, luoghi);
  });
  connect(Button_Help, &QPushButton::clicked, this, [this] {
    // Page 5 of the summary has its own help on agents' commission, whatever the document type.
    // The choice is made at the click, so it follows the page open at that moment.
    ApriHelp(paginaRiepilogo_ == 5
                 ? QStringLiteral("utilita/dati_sistema/calcolo_provvigione_agente_x_HELP.html")
                 : PaginaAiuto());
  });
  // QLabel has no signal for a double click, so the window watches the events of both labels and
  // handles them in eventFilter.
  Label_Oggi1->installEventFilter(this);
  Label_Oggi2->installEventFilter(this);
  MostraPaginaTasti(1);
}

// Returning true ends the handling of the event, so the label itself does not receive it.
// Everything not recognised here goes on to QDialog. The mouse button is not checked, so a right
// click counts like a left one.
bool TFormRiepil::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick &&
      (oggetto == Label_Oggi1 || oggetto == Label_Oggi2)) {
    Label_OggiDblClick();
    return true;
  }
  // Label26a reacts to a single press, unlike the date labels, which need a double click.
  if (evento->type() == QEvent::MouseButtonPress && oggetto == Label26a) {
    Label26aClick();
    return true;
  }
  return QDialog::eventFilter(oggetto, evento);
}

// Pages are numbered from 1 while the tab widget counts from 0. A value other than 1 leads to the
// second bar.
void TFormRiepil::MostraPaginaTasti(int pagina) {
  PageControl_Tasti->setCurrentIndex(pagina == 1 ? 0 : 1);
}

// Inverse of MostraPaginaTasti: index 0 gives 1, and a different index gives 2.
int TFormRiepil::PaginaTasti() const {
  return PageControl_Tasti->currentIndex() == 0 ? 1 : 2;
}

void TFormRiepil::ImpostaDataRiferimento() {
  // A date is shown only in the plain documents mode, when DataPcOk is false and DataRiferimento
  // is at least 1000. In the other cases the labels are hidden and their text is emptied, so no
  // old date remains in them.
  const bool dataFissa = modo_ == RiepilogoDocumenti && !DataPcOk && DataRiferimento > 999;
  Label_Oggi1->setVisible(dataFissa);
  Label_Oggi1->setText(dataFissa ? DateTimeInQDate(DataRiferimento).toString(QStringLiteral("dd/MM/yyyy"))
                                 : QString());
  // The second label is created in CreaBarreTasti. This check lets the method be called before
  // that, when only the first label is there to update.
  if (Label_Oggi2 == nullptr) return;
  Label_Oggi2->setText(Label_Oggi1->text());
  Label_Oggi2->setVisible(dataFissa);
}

// If the choice of the date returns false, nothing changes. Otherwise the order counts: AnnoLavoro
// is copied only after ImpostaDataLavoro has run, and it goes both to AnnoAttivo and to the
// window's own anno_, which stay equal. The list is not read again here.
void TFormRiepil::Label_OggiDblClick() {
  if (!SceltaDataRiferimento()) return;
  ImpostaDataLavoro();
  ImpostaDataRiferimento();
  AnnoAttivo = AnnoLavoro;
  anno_ = AnnoLavoro;
}

void TFormRiepil::Button_trovClick(bool continua) {
  // Row 0 holds the titles, so the documents occupy rows 1 to mostrate_.size(). With an empty list
  // the lower limit of 1 keeps the range at 1 to 1 instead of the reversed 1 to 0.
  const int ultima = std::max(1, static_cast<int>(mostrate_.size()));
  // The first argument is the opposite of continua: true starts a new search, false goes on with
  // the previous one. The result decides whether "continue" remains available.
  Button_succ->setEnabled(CercaFraseGrigliaJv(!continua, *JvSg1v, 1, ultima));
  RigaAttivaCambiata();
}

// Finds the customer or supplier of the current row. The row supplies only the key; the document
// is read from the store and the counterpart is searched from its header. archivio is reset at
// once and may be set even when the result is null, so callers must test the returned pointer
// before using either. That pointer is the archive's own PElemtr, not a copy.
ELEM* TFormRiepil::AnagraficaDaRiga(RecArchivio*& archivio) {
  archivio = nullptr;
  const RigaRiepilogo* r = RigaGriglia(JvSg1v->currentRow());
  // A row whose number or year is zero or negative does not identify a document, so nothing is
  // read from the store for it.
  if (r == nullptr || r->Numero <= 0 || r->Anno <= 0) return nullptr;
  std::optional<Documento> doc = LeggiDocumento(tipo_, r->Anno, r->Bollettario, r->Numero);
  // A document that cannot be read and one the user has no access to end the same way: null, with
  // no message from this method.
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return nullptr;
  archivio = DocDiVendita(tipo_) ? ArchivioClienti : ArchivioFornitori;
  if (archivio == nullptr) return nullptr;
  CercaAnagraficaDoc(*doc, archivio, doc->Testata.REC.NOMECLIFATT, false);
  // The search leaves its outcome in the archive context, so PElemtr is read after it. The error
  // message appears only if PE is not null; otherwise the method returns null silently.
  ELEM* parte = archivio->PElemtr;
  // The name as the row shows it.
  if (parte == nullptr && archivio->PE != nullptr)
    MostraErrore(QLatin1Char('"') + r->Nome.trimmed() + QStringLiteral("\" non trovato"));
  return parte;
}

// The automatic timer is stopped before the row is read and stays stopped until ApriEstrattoConto
// returns. It is started again only if it was running, and then counts a full interval from the
// start. This happens also when no counterpart is found.
void TFormRiepil::Button_ecClick() {
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  RecArchivio* archivio = nullptr;
  if (ELEM* parte = AnagraficaDaRiga(archivio)) ApriEstrattoConto(archivio, parte, true, 1, true);
  if (autoRiv) Timer_AutoRiv->start();
}

// Follows the same steps as Button_ecClick, timer included, but opens the record in the archive
// editor instead of its account statement.
void TFormRiepil::Button_clClick() {
  const bool autoRiv = Timer_AutoRiv->isActive();
  Timer_AutoRiv->stop();
  RecArchivio* archivio = nullptr;
  if (ELEM* parte = AnagraficaDaRiga(archivio)) GestioneElemento(archivio, parte, 0, 0, false);
  if (autoRiv) Timer_AutoRiv->start();
}

void TFormRiepil::Button_FilClick() {
  // Like the other exports, this works on the rows currently shown rather than on all of righe_.
  EsportaRiepilogoFilconad(colonne_, RigheMostrate());
}

// Composes direction, series and working date. Sales documents of series A on day 5 of month 3
// give "FE-Emesse-A-5-3-" followed by the year: day and month are not padded with zeros.
QString TFormRiepil::NomeEsportazioneCommercialista() const {
  // Only the first character of the selected series is used, so "BC" gives B. With no selection
  // the name falls back on A.
  const QChar serie = scelta_.Bollettari.isEmpty() ? QChar(u'A') : scelta_.Bollettari[0];
  return QStringLiteral("FE-") +
         (DocDiVendita(tipo_) ? QStringLiteral("Emesse") : QStringLiteral("Ricevute")) +
         u'-' + serie + u'-' + QString::number(GiornoLavoro) + u'-' +
         QString::number(MeseLavoro) + u'-' + QString::number(AnnoLavoro);
}

void TFormRiepil::Button_CommClick() {
  EsportaPerCommercialista(colonne_, RigheMostrate(), tipo_, SottoModoFE,
                           NomeEsportazioneCommercialista());
}

void TFormRiepil::Button_ExpRiepClick() {
  // The window title goes along with the rows, so the export receives the same heading the user
  // sees.
  EsportaListaDocumenti(colonne_, RigheMostrate(), tipo_, windowTitle());
}

void TFormRiepil::Button_SdIClick() {
  // The import reads and writes the columns of the exchange-system layout: it gets the list
  // as the grid shows it (row 0 the titles, one row per document shown).
  QList<QStringList> elenco;
  const platform::ModelloGriglia& m = JvSg1v->Modello();
  // The limit is inclusive because of the title row: three documents shown give r from 0 to 3,
  // four lines in all. The second condition stops the loop if the grid has fewer rows than that.
  for (int r = 0; r <= static_cast<int>(mostrate_.size()) && r < m.Righe(); ++r) {
    QStringList riga;
    // Cella takes the column first and then the row.
    for (int c = 0; c < m.Colonne(); ++c) riga << m.Cella(c, r);
    elenco << riga;
  }
  // elenco is a copy of the cell texts, so what the import writes in it does not reach the grid.
  // If the import returns false the grid is left as it is; otherwise the list is refreshed through
  // Button_RivisClick.
  if (!ImportaDatiSdiPortale(elenco, tipo_)) return;
  Button_RivisClick();
  JvSg1v->setFocus();
}

void TFormRiepil::Button_IncMultClick() {
  // The command has an effect only on page 1 of the summary and when the collections pages exist.
  if (paginaRiepilogo_ != 1 || PagineIncassi == nullptr) return;
  // indexOf gives -1 when the page is not among the tabs at the moment; in that case the current
  // page stays in front.
  if (PageControl2->indexOf(PagineIncassi->TabSheet4_IncMult) >= 0)
    PageControl2->setCurrentWidget(PagineIncassi->TabSheet4_IncMult);
}

void TFormRiepil::Button_RiBaClick() {
  if (paginaRiepilogo_ != 1 || PagineIncassi == nullptr) return;
  // Same check as for multiple collection: the Ri.Ba. page is brought forward only if it is
  // currently one of the tabs.
  if (PageControl2->indexOf(PagineIncassi->TabSheet5_RiBa_St) >= 0)
    PageControl2->setCurrentWidget(PagineIncassi->TabSheet5_RiBa_St);
}

void TFormRiepil::Label26aClick() {
  // The totals page is looked up by its object name, so renaming that object would make the click
  // do nothing, without an error.
  auto* totali = PageControl1->findChild<QWidget*>(QStringLiteral("TabSheet2_Tot"));
  const int indice = totali != nullptr ? PageControl1->indexOf(totali) : -1;
  // Both a missing page, with index -1, and a page whose tab is hidden are left alone, so the
  // click cannot open a page the window is not offering.
  if (indice >= 0 && PageControl1->isTabVisible(indice)) PageControl1->setCurrentIndex(indice);
}

// Chooses the help page from the document type. The mode matters only for types 1 and 5, which
// have separate pages for collections or payments and for the VAT register. Type 5 with
// RiepilogoIncassi, for example, gives the "registra_pagamenti" page under "acquisti".
QString TFormRiepil::PaginaAiuto() const {
  switch (tipo_) {
    case 1:
      return modo_ == RiepilogoIncassi      ? QStringLiteral("vendite\\registra_incassi.html")
             : modo_ == RiepilogoRegistroIva ? QStringLiteral("vendite\\registro_vendite.html")
                                             : QStringLiteral("vendite\\riepilogo_fatture.html");
    case 2:
      return QStringLiteral("vendite\\riepilogo_ddt.html");
    case 3:
      return QStringLiteral("vendite\\riepilogo_ordine.html");
    case 4:
      return QStringLiteral("vendite\\riepilogo_preventivi.html");
    case 5:
      return modo_ == RiepilogoIncassi      ? QStringLiteral("acquisti\\registra_pagamenti.html")
             : modo_ == RiepilogoRegistroIva ? QStringLiteral("acquisti\\registro_acquisti.html")
                                             : QStringLiteral("acquisti\\riepilogo_fat_ac.html");
    case 6:
      return QStringLiteral("acquisti\\riepilogo_ddt_ac.html");
    // Types outside 1 to 6 all end here, so a new type would open the help on supplier orders
    // until it gets a case of its own.
    default:
      return QStringLiteral("acquisti\\riepilogo_ordine_forn.html");
  }
}

}  // namespace qo
