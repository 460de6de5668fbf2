/*
 * Runs the modal window that takes invoices of one type and year through legal preservation. A
 * search fills righe_ and the check list; the later steps turn the ticked items back into rows of
 * righe_ through the row number in each item's text, then write the report and the index, hand the
 * index over to be signed and time-stamped, and record the validation file on the invoices.
 * Archiving reads the index back from disk, so it must have been created first. Paths are built
 * from the global CartellaAnnoXml and the name fields, and one visibility routine decides which
 * commands each step offers.
 */
#include "einvoice/preservation/preservation_window.h"

#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/import/received_invoice_data.h"
#include "einvoice/phases/signature_dispatch.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/codepage.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

namespace qo {

namespace {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;

const QString kCaptionConservazione =
    QStringLiteral("Conservazione documenti in formato elettronico");
const QString kHelpConservazione = QStringLiteral("vendite\\conservazione_fatture_pa.html");
const QString kTitoloValidazione = QStringLiteral("File contenente la validazione temporale");
// Written as the upper end of the range when several series are searched, and used as the fallback
// when that field holds no number.
constexpr int kNumeroMassimo = 99999999;

// A free function, because its result is an argument of the base class constructor and is needed
// before any member of the window exists.
QString Caption() {
  QString c;
  PrefissoCaption(kCaptionConservazione, c);
  return c;
}

// Gives dd/mm/yyyy, for example "05/03/2024", which is the form the deposit report parses when it
// writes its creation date.
QString DataLavoroTesto() {
  return InteroDueCifre(GiornoLavoro) + QLatin1Char('/') + InteroDueCifre(MeseLavoro) +
         QLatin1Char('/') + QString::number(AnnoLavoro);
}

// The fallback covers blank text, text that is not a number and a number too large for an int.
// Zero and negative numbers are returned as typed, so a caller that cannot use them must test for
// them.
int InteroCasella(const QLineEdit* c, int predefinito) {
  bool ok = false;
  const int n = c->text().trimmed().toInt(&ok);
  return ok ? n : predefinito;
}

void SpuntaTutti(QListWidget* lista, bool spunta) {
  for (int i = 0; i < lista->count(); ++i)
    lista->item(i)->setCheckState(spunta ? Qt::Checked : Qt::Unchecked);
}

QListWidgetItem* VoceSpuntabile(QListWidget* lista, const QString& testo, bool spuntata) {
  // Passing the list as parent both appends the item and gives the list ownership of it, so
  // clear() on the list deletes it.
  auto* v = new QListWidgetItem(testo, lista);
  v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
  v->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
  return v;
}

}  // namespace

void ApriConservazioneDocumenti(int tipoDocumento, int anno) {
  TFormShaXml finestra(tipoDocumento, anno);
  platform::MostraModale(finestra);
  // The settings are saved however the window was closed, because Chiudi is the normal way out and
  // ends in reject(). Nothing is written when the five values are unchanged.
  if (finestra.ImpostazioniCambiate()) finestra.SalvaImpostazioni();
}

TFormShaXml::TFormShaXml(int tipoDocumento, int anno, QWidget* parent)
    : FinestraModale(parent, "FormShaXml", Caption()),
      tipo_(tipoDocumento),
      annoDoc_(anno > 0 ? anno : AnnoLavoro) {
  // The order matters. CollegaEventi looks buttons up by the names given in CreaControlli, and
  // PreparaFinestraConservazione comes last because it fills the controls and needs them all to
  // exist.
  CreaControlli();
  CollegaEventi();
  MantieniGeometria();
  PreparaFinestraConservazione();
}

// The object names are not mere labels: CollegaEventi finds the buttons by them, so a name changed
// here must be changed there too. The order of the addTab calls matters as well, since Passo,
// VaiAPasso and the page-change handler work with page positions.
void TFormShaXml::CreaControlli() {
  pagine_ = CreaControllo<QTabWidget>(this, "PageControl1");

  // Step 1: the invoices to preserve.
  auto* p1 = CreaControllo<QWidget>(pagine_, "TabSheet1");
  anno_ = CreaControllo<QLineEdit>(p1, "Edit_Anno");
  anno_->setMaximumWidth(70);
  tutti_ = CreaControllo<QCheckBox>(p1, "CheckBox_Tutti", QStringLiteral("tutti"));
  etDaN_ = CreaControllo<QLabel>(p1, "Label_DaN", QStringLiteral("da N."));
  daN_ = CreaControllo<QLineEdit>(p1, "Edit_DaN");
  etAN_ = CreaControllo<QLabel>(p1, "Label_AN", QStringLiteral("a N."));
  aN_ = CreaControllo<QLineEdit>(p1, "Edit_AN");
  for (QLineEdit* c : {daN_, aN_}) c->setMaximumWidth(90);
  serie_ = CreaControllo<QComboBox>(p1, "ComboBox_Serie");
  bollettario_ = CreaControllo<QCheckBox>(p1, "RadioButton_Bollettario", QStringLiteral("Bollettario"));
  piuBollettari_ = CreaControllo<QCheckBox>(p1, "RadioButton_PiuBollettari", QStringLiteral("Più bollettari"));
  gruppoBollettari_ = CreaControllo<QGroupBox>(p1, "GroupBox_Bollettari", QStringLiteral(" dai Bollettari "));
  listaBollettari_ = CreaControllo<QListWidget>(gruppoBollettari_, "CheckListBox_Bollettari");
  listaBollettari_->setMaximumHeight(90);
  platform::LayoutFinestra(
      gruppoBollettari_,
      {listaBollettari_,
       LayoutRiga({CreaControllo<QPushButton>(gruppoBollettari_, "Button_TuttiBoll", QStringLiteral("Seleziona tutti")),
                   CreaControllo<QPushButton>(gruppoBollettari_, "Button_NessunBoll", QStringLiteral("Deseleziona tutti")),
                   platform::Elastico{}})});
  lottoOk_ = CreaControllo<QCheckBox>(p1, "CheckBox_Lotto", QStringLiteral("Lotto"));
  lotto_ = CreaControllo<QSpinBox>(p1, "SpinEdit_Lotto");
  // The batch number goes into the file names padded to at least three digits, so every value of
  // this range gives a different name.
  lotto_->setRange(1, 10000);
  soloEl_ = CreaControllo<QCheckBox>(p1, "CheckBox_SoloEl", QStringLiteral("solo Fatture El."));
  soloEl_->setToolTip(QStringLiteral("Togliere la spunta se si vogliono archiviare non solo le elettroniche "
                                     "ma anche le altre fatture in formato Pdf"));
  duplicati_ = CreaControllo<QCheckBox>(p1, "CheckBox_Duplicati", QStringLiteral("Controlla duplicati cdx"));
  gruppoElenco_ = CreaControllo<QGroupBox>(p1, "GroupBox_Elenco", QStringLiteral(" Nessun documento trovato "));
  griglia_ = CreaControllo<platform::Griglia>(gruppoElenco_, "StringGrid_Documenti");
  platform::LayoutFinestra(gruppoElenco_, {griglia_});
  messaggio_ = CreaControllo<QLabel>(p1, "Label_Messaggio");
  messaggio_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  gruppoCheck_ = CreaControllo<QGroupBox>(p1, "GroupBox_CheckList", QStringLiteral(" Non esistono documenti da Conservare "));
  checkList_ = CreaControllo<QListWidget>(gruppoCheck_, "CheckListBox_Documenti");
  platform::LayoutFinestra(gruppoCheck_, {checkList_});
  platform::LayoutFinestra(
      p1, {LayoutRiga({CreaControllo<QLabel>(p1, "Label_Anno", QStringLiteral("Anno")), anno_, tutti_,
                       etDaN_, daN_, etAN_, aN_, platform::Spazio{12}, bollettario_, serie_,
                       piuBollettari_, platform::Elastico{}}),
           LayoutRiga({lottoOk_, lotto_, platform::Spazio{12}, soloEl_, duplicati_, platform::Elastico{}}),
           gruppoBollettari_, gruppoElenco_, messaggio_, gruppoCheck_});
  pagine_->addTab(p1, QStringLiteral("Documenti da conservare"));

  // Step 2: the deposit report.
  auto* p2 = CreaControllo<QWidget>(pagine_, "TabSheet2");
  dataCreazione_ = CreaControllo<QLineEdit>(p2, "Edit_DataCreazione");
  dataCreazione_->setMaximumWidth(100);
  ora_ = CreaControllo<QLineEdit>(p2, "Edit_Ora");
  minuti_ = CreaControllo<QLineEdit>(p2, "Edit_Min");
  for (QLineEdit* c : {ora_, minuti_}) c->setMaximumWidth(40);
  produttore_ = CreaControllo<QLineEdit>(p2, "Edit_Produttore");
  nomeRapporto_ = CreaControllo<QLineEdit>(p2, "Edit_NomeRapporto");
  testoRapporto_ = CreaControllo<QPlainTextEdit>(p2, "Memo_Rapporto");
  testoRapporto_->setReadOnly(true);
  platform::LayoutFinestra(
      p2, {LayoutRiga({CreaControllo<QLabel>(p2, "Label_DataCreazione", QStringLiteral("Data di Creazione")),
                       dataCreazione_, CreaControllo<QPushButton>(p2, "Button_CalCreazione", QStringLiteral("...")),
                       CreaControllo<QPushButton>(p2, "Button_Adesso", QStringLiteral("Adesso")),
                       CreaControllo<QLabel>(p2, "Label_Ora", QStringLiteral("Ora")), ora_,
                       CreaControllo<QLabel>(p2, "Label_Min", QStringLiteral("Min")), minuti_,
                       platform::Elastico{}}),
           LayoutRiga({CreaControllo<QLabel>(p2, "Label_Produttore", QStringLiteral("Produttore")), produttore_}),
           LayoutRiga({CreaControllo<QLabel>(p2, "Label_NomeRapporto", QStringLiteral("Nome file Rapporto di Versamento")),
                       nomeRapporto_, CreaControllo<QPushButton>(p2, "Button_FileRapporto", QStringLiteral("...")),
                       CreaControllo<QPushButton>(p2, "Button_VediRapporto", QStringLiteral("Visualizza"))}),
           testoRapporto_});
  pagine_->addTab(p2, QStringLiteral("Rapporto di Versamento"));

  // Step 3: the index of the archival package.
  auto* p3 = CreaControllo<QWidget>(pagine_, "TabSheet3");
  dataChiusura_ = CreaControllo<QLineEdit>(p3, "Edit_DataChiusura");
  dataChiusura_->setMaximumWidth(100);
  nomeIndice_ = CreaControllo<QLineEdit>(p3, "Edit_NomeIndice");
  etValidazione_ = CreaControllo<QLabel>(p3, "Label_FileValidazione", kTitoloValidazione);
  fileValidazione_ = CreaControllo<QLineEdit>(p3, "Edit_FileValidazione");
  // Read-only, because ArchiviaIndiceClick fills it with the file that was picked. It stays hidden
  // until then.
  fileValidazione_->setReadOnly(true);
  indiceXml_ = CreaControllo<QCheckBox>(p3, "CheckBox_IndiceXml", QStringLiteral("File Indice in Xml"));
  auto* resp = CreaControllo<QGroupBox>(p3, "GroupBox_Responsabile", QStringLiteral(" Responsabile della Conservazione (Agent) "));
  ente_ = CreaControllo<QLineEdit>(resp, "Edit_Ente");
  nomeResp_ = CreaControllo<QLineEdit>(resp, "Edit_NomeResp");
  cognomeResp_ = CreaControllo<QLineEdit>(resp, "Edit_CognomeResp");
  personaFisica_ = CreaControllo<QCheckBox>(resp, "CheckBox_PersonaFisica", QStringLiteral("Persona Fisica"));
  resp->setLayout(platform::LayoutModulo(
      {{CreaControllo<QLabel>(resp, "Label_Ente", QStringLiteral("Denominazione Ente")), ente_},
       {CreaControllo<QLabel>(resp, "Label_NomeResp", QStringLiteral("Nome")), nomeResp_},
       {CreaControllo<QLabel>(resp, "Label_CognomeResp", QStringLiteral("Cognome")), cognomeResp_},
       {nullptr, personaFisica_}}));
  testoIndice_ = CreaControllo<QPlainTextEdit>(p3, "Memo_Indice");
  testoIndice_->setReadOnly(true);
  auto* copia = CreaControllo<QPushButton>(p3, "Button_CopiaIndice", QStringLiteral("Copia"));
  copia->setToolTip(QStringLiteral("Copia il percorso del file negli appunti di Windows per facilitarne la "
                                   "firma e validazione temporale"));
  platform::LayoutFinestra(
      p3, {LayoutRiga({CreaControllo<QLabel>(p3, "Label_DataChiusura", QStringLiteral("Data chiusura")),
                       dataChiusura_, platform::Spazio{12}, indiceXml_, platform::Elastico{}}),
           LayoutRiga({CreaControllo<QLabel>(p3, "Label_NomeIndice", QStringLiteral("Nome file Indice Pacchetto di Archiviazione")),
                       nomeIndice_, CreaControllo<QPushButton>(p3, "Button_FileIndice", QStringLiteral("...")),
                       CreaControllo<QPushButton>(p3, "Button_VediIndice", QStringLiteral("Visualizza")), copia}),
           LayoutRiga({etValidazione_, fileValidazione_}), resp, testoIndice_});
  pagine_->addTab(p3, QStringLiteral("Indice Pacchetto di Archiviazione"));

  // Step 4: the preservation manual.
  auto* p4 = CreaControllo<QWidget>(pagine_, "TabSheet4");
  gruppoManuale_ = CreaControllo<QGroupBox>(p4, "GroupBox_Manuale", QString(""));
  manualeTesto_ = CreaControllo<QTextEdit>(gruppoManuale_, "RichEdit_Manuale");
  manualeTesto_->setReadOnly(true);
  platform::LayoutFinestra(gruppoManuale_, {manualeTesto_});
  modificaAnteprima_ = CreaControllo<QCheckBox>(p4, "CheckBox_ModificaAnteprima", QStringLiteral("Modifica Anteprima"));
  salvaManuale_ = CreaControllo<QPushButton>(p4, "Button_SalvaManuale", QStringLiteral("Salva"));
  stampaManuale_ = CreaControllo<QPushButton>(p4, "Button_StampaManuale", QStringLiteral("Stampa"));
  apriManuale_ = CreaControllo<QPushButton>(p4, "Button_ApriManuale", QStringLiteral("Apri Manuale"));
  platform::LayoutFinestra(p4, {gruppoManuale_, LayoutRiga({modificaAnteprima_, platform::Elastico{}, salvaManuale_,
                                                           stampaManuale_, apriManuale_})});
  // This page has index 3, which the currentChanged handler tests to load the manual.
  pagine_->addTab(p4, QStringLiteral("Manuale di Conservazione"));

  // Step 5: phase records that belong to no listed invoice.
  auto* p5 = CreaControllo<QWidget>(pagine_, "TabSheet5");
  listaCdx_ = CreaControllo<QListWidget>(p5, "CheckListBox_Cdx");
  etCdx_ = CreaControllo<QLabel>(p5, "Label_Cdx");
  tuttiAnni_ = CreaControllo<QCheckBox>(p5, "CheckBox_TuttiAnni", QStringLiteral("Ricerca tutti (anni e bollettari)"));
  platform::LayoutFinestra(
      p5, {etCdx_, listaCdx_,
           LayoutRiga({CreaControllo<QPushButton>(p5, "Button_SelTutti", QStringLiteral("Seleziona tutti")),
                       CreaControllo<QPushButton>(p5, "Button_DeselTutti", QStringLiteral("Deseleziona tutti")),
                       CreaControllo<QPushButton>(p5, "Button_CancellaCdx", QStringLiteral("Cancella tutti i file selezionati")),
                       platform::Elastico{}}),
           LayoutRiga({tuttiAnni_, CreaControllo<QPushButton>(p5, "Button_RicontrollaCdx", QStringLiteral("Ricontrolla duplicati cdx")),
                       platform::Elastico{}})});
  // This page has index 4. It is hidden at the start and ControllaDuplicatiCdx decides when it
  // appears.
  pagine_->addTab(p5, QStringLiteral("File cdx Duplicati"));

  // The bottom panel.
  auto* pannello = CreaControllo<QWidget>(this, "Panel_Pulsanti");
  ricerca_ = CreaControllo<QPushButton>(pannello, "Button_Ricerca", QStringLiteral("Ricerca "));
  creaRapporto_ = CreaControllo<QPushButton>(pannello, "Button_CreaRapporto", QStringLiteral("Crea Rapporto "));
  creaRapporto_->setToolTip(QStringLiteral("Consente di creare il Rapporto di Versamento dei documenti selezionati"));
  creaIndice_ = CreaControllo<QPushButton>(pannello, "Button_CreaIndice", QStringLiteral("Crea Indice PdA"));
  creaIndice_->setToolTip(QStringLiteral("Consente di creare l’Indice dei documenti selezionati"));
  firmaIndice_ = CreaControllo<QPushButton>(pannello, "Button_FirmaIndice", QStringLiteral("Firma Indice"));
  marcaTemporale_ = CreaControllo<QPushButton>(pannello, "Button_MarcaTemporale", QStringLiteral("Marca Temporale"));
  archivia_ = CreaControllo<QPushButton>(pannello, "Button_ArchiviaIndice", QStringLiteral("Archivia Indice"));
  archivia_->setToolTip(QStringLiteral("Consente di concludere l’archiviazione dei documenti di cui si sta creando l’impronta"));
  avanti_ = CreaControllo<QPushButton>(pannello, "Button_Avanti", QStringLiteral("&Avanti"));
  avanti_->setToolTip(QStringLiteral("Passa alla scheda successiva"));
  platform::LayoutFinestra(
      pannello, {LayoutRiga({ricerca_, creaRapporto_, creaIndice_, firmaIndice_, marcaTemporale_, archivia_,
                             CreaControllo<QPushButton>(pannello, "Button_Cartella", QStringLiteral("Cartella")),
                             platform::Elastico{}, avanti_,
                             CreaControllo<QPushButton>(pannello, "Button_Help", QStringLiteral("Help")),
                             CreaControllo<QPushButton>(pannello, "Button_Chiudi", QStringLiteral("Chiudi"))})});
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {pagine_, pannello});
  resize(1000, 680);
}

void TFormShaXml::CollegaEventi() {
  // A name that matches no button gives a null sender: Qt prints a warning, makes no connection,
  // and the button does nothing when clicked.
  auto clic = [this](const char* nome, auto azione) {
    connect(findChild<QPushButton*>(QLatin1String(nome)), &QPushButton::clicked, this, azione);
  };
  clic("Button_Ricerca", [this] { RicercaClick(); });
  clic("Button_CreaRapporto", [this] { CreaRapportoClick(); });
  clic("Button_CreaIndice", [this] { CreaIndiceClick(); });
  clic("Button_FirmaIndice", [this] { FirmaIndiceClick(); });
  clic("Button_MarcaTemporale", [this] { MarcaTemporaleClick(); });
  clic("Button_ArchiviaIndice", [this] { ArchiviaIndiceClick(); });
  // The folder is read from the global at the moment of the click, so the button follows a change
  // of year made after this connection.
  clic("Button_Cartella", [] { EsploraCartella(CartellaAnnoXml); });
  clic("Button_Avanti", [this] { AvantiClick(); });
  clic("Button_Help", [] { ApriHelp(kHelpConservazione); });
  clic("Button_Chiudi", [this] { reject(); });
  clic("Button_TuttiBoll", [this] { SpuntaTutti(listaBollettari_, true); });
  clic("Button_NessunBoll", [this] { SpuntaTutti(listaBollettari_, false); });
  clic("Button_FileIndice", [this] { ScegliFile(true); });
  clic("Button_FileRapporto", [this] { ScegliFile(false); });
  clic("Button_VediIndice", [this] { VediFile(true); });
  clic("Button_VediRapporto", [this] { VediFile(false); });
  // Copies the path that the current name and format give. It does not check that the index has
  // been created.
  clic("Button_CopiaIndice", [this] { QGuiApplication::clipboard()->setText(PercorsoIndice()); });
  // The date is the program's working date while hour and minute come from the PC clock, as in the
  // values set when the window opens.
  clic("Button_Adesso", [this] {
    const QDateTime adesso = AdessoPc();
    dataCreazione_->setText(DataLavoroTesto());
    ora_->setText(InteroDueCifre(adesso.time().hour()));
    minuti_->setText(InteroDueCifre(adesso.time().minute()));
  });
  clic("Button_CalCreazione", [this] {
    // Starts from the present text, so the field keeps its value if the calendar leaves the
    // variable as it is.
    QString scelta = dataCreazione_->text();
    CalcolaDate(dataCreazione_->text(), false, true, scelta);
    dataCreazione_->setText(scelta);
  });
  clic("Button_SalvaManuale", [this] {
    if (manuale_.isEmpty()) manuale_ = NomeManualeConservazione(CartellaAnnoXml, annoDoc_);
    QString errore;
    if (!platform::SalvaFileRtf(manuale_, *manualeTesto_->document(), &errore)) {
      platform::LeggiRisultatoIO();
      MostraErrore(QStringLiteral("Nella scrittura del file ") + manuale_ + QStringLiteral(": ") + errore);
    }
    AggiornaVisibilitaConservazione();
  });
  clic("Button_StampaManuale", [this] {
    QPrinter stampante;
    stampante.setDocName(windowTitle());
    QPrintDialog dialogo(&stampante, this);
    if (platform::MostraModale(dialogo) == QDialog::Accepted) manualeTesto_->document()->print(&stampante);
  });
  clic("Button_ApriManuale", [this] {
    // Three attempts in order: the manual already loaded, the year's file in the folder, and a new
    // one copied from the template. Each success sets manuale_, so a value still empty at the next
    // line means that there is nothing to open.
    if (manuale_.isEmpty() && !LeggiManualeConservazione(QString())) CreaManualeConservazione();
    if (!manuale_.isEmpty()) platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(manuale_));
  });
  clic("Button_SelTutti", [this] { SpuntaTutti(listaCdx_, true); });
  clic("Button_DeselTutti", [this] { SpuntaTutti(listaCdx_, false); });
  clic("Button_CancellaCdx", [this] {
    for (int i = 0; i < listaCdx_->count(); ++i) {
      QListWidgetItem* v = listaCdx_->item(i);
      if (v->checkState() != Qt::Checked) continue;
      // The item's text is the full path of the record. A file that cannot be deleted is reported
      // and the loop goes on with the next one.
      if (!QFile::remove(v->text()))
        MostraErrore(QStringLiteral("Non è stato possibile cancellare il file ") + v->text());
    }
    // The list is rebuilt from the folder, so files whose deletion failed appear again. The
    // argument false avoids the message that there are no duplicates after a clean-up that removed
    // them all.
    ControllaDuplicatiCdx(false);
  });
  clic("Button_RicontrollaCdx", [this] { ControllaDuplicatiCdx(true); });

  // editingFinished waits for the whole year to be typed. Reacting to each keystroke would prepare
  // folders for years such as 2 or 202.
  connect(anno_, &QLineEdit::editingFinished, this, [this] { CambiaAnno(); });
  // activated comes from a choice of the user and not from setCurrentIndex, so filling the box in
  // code does not change the current series through this handler.
  connect(serie_, &QComboBox::activated, this, [this](int i) {
    if (!serie_->isVisible() || caricamento_) return;
    ImpostaBollettario(tipo_, i);
    AggiornaIntervalloNumeri(false);
  });
  // A new batch number rewrites both file names, including one picked by hand.
  connect(lotto_, &QSpinBox::valueChanged, this, [this] { AggiornaNomiFile(); });
  // The format decides the extension and so which index file is looked for; the sign and
  // time-stamp buttons have to be checked again.
  connect(indiceXml_, &QCheckBox::toggled, this, [this] { AggiornaVisibilitaConservazione(); });
  connect(checkList_, &QListWidget::itemChanged, this, [this] { AggiornaVisibilitaConservazione(); });
  for (QCheckBox* c : {tutti_, lottoOk_, modificaAnteprima_})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilitaConservazione(); });
  connect(bollettario_, &QCheckBox::toggled, this, [this] { ApplicaRegolaSerie(); });
  // Numbers of a single series mean little across several, so ticking this box widens the range to
  // 1 through 99999999 before the search.
  connect(piuBollettari_, &QCheckBox::toggled, this, [this](bool spuntato) {
    if (spuntato) {
      daN_->setText(QStringLiteral("1"));
      aN_->setText(QString::number(kNumeroMassimo));
    }
    ApplicaRegolaSerie();
  });
  connect(pagine_, &QTabWidget::currentChanged, this, [this](int i) {
    // The manual is loaded on the first visit to its page, or again if its file has vanished. In
    // other cases it is not reread, so changes typed in the preview survive a switch to another
    // page and back.
    if (i == 3 && (manuale_.isEmpty() || !platform::EsisteFile(manuale_))) LeggiManualeConservazione(QString());
    AggiornaVisibilitaConservazione();
  });
}

void TFormShaXml::PreparaFinestraConservazione() {
  // Setting values below fires the handlers already connected. While this flag is set
  // AggiornaVisibilitaConservazione returns at once, which avoids repeated disk checks on a
  // half-filled window.
  caricamento_ = true;
  PreparaCartellaAnnoXml(annoDoc_);
  duplicati_->setVisible(false);
  pagine_->setTabVisible(4, false);
  // The manager settings.
  cognome0_ = CognomeRespConservazione;
  nome0_ = NomeRespConservazione;
  ente0_ = EnteRespConservazione;
  fisica0_ = RespConservazioneFisicaOk;
  xml0_ = IndiceConservazioneXmlOk;
  cognomeResp_->setText(cognome0_);
  nomeResp_->setText(nome0_);
  ente_->setText(ente0_);
  personaFisica_->setChecked(fisica0_);
  indiceXml_->setChecked(xml0_);
  // The series: the default of electronic invoices when one is set, else the type's default.
  gruppoElenco_->setVisible(false);
  serie_->setVisible(false);
  gruppoCheck_->setVisible(false);
  serie_->clear();
  serie_->addItems(ElencoNomiBollettari(tipo_));
  listaBollettari_->clear();
  for (const QString& n : ElencoNomiBollettari(tipo_)) VoceSpuntabile(listaBollettari_, n, false);
  // BollettarioElettronici counts from 1 and the combo box from 0: with four series a value of 3
  // selects index 2. Zero, or a number beyond the list, means the default of the type, and if that
  // is out of range too the first series is taken.
  int scelta = BollettarioElettronici > 0 && BollettarioElettronici <= serie_->count()
                   ? BollettarioElettronici - 1
                   : BollettarioPredefinito(tipo_);
  if (scelta < 0 || scelta >= serie_->count()) scelta = 0;
  // The current series must be set before AggiornaIntervalloNumeri runs, because that method asks
  // for it in order to find the next number.
  ImpostaBollettario(tipo_, scelta);
  anno_->setText(QString::number(annoDoc_));
  serie_->setCurrentIndex(scelta);
  tutti_->setChecked(true);
  soloEl_->setChecked(true);
  // The two values of -1 match no year or series, so no earlier range counts as already computed
  // for this window.
  ultimoAnno_ = -1;
  ultimaSerie_ = -1;
  AggiornaIntervalloNumeri(true);
  ApplicaRegolaSerie();
  dataChiusura_->setText(DataLavoroTesto());
  const QDateTime adesso = AdessoPc();
  dataCreazione_->setText(DataLavoroTesto());
  ora_->setText(InteroDueCifre(adesso.time().hour()));
  minuti_->setText(InteroDueCifre(adesso.time().minute()));
  const RecDatiMittenteFE& m = DatiMittenteFE;
  // A natural person is shown as surname and name, trimmed in case one of them is blank; a company
  // by its denomination.
  produttore_->setText(m.PersonaFisica ? (m.Cognome + QLatin1Char(' ') + m.Nome).trimmed() : m.Denominazione);
  gruppoManuale_->setTitle(QString());
  etValidazione_->setVisible(false);
  fileValidazione_->setVisible(false);
  pagine_->setCurrentIndex(0);
  // The flag is cleared before the call, otherwise the one refresh that counts would be skipped as
  // well.
  caricamento_ = false;
  AggiornaVisibilitaConservazione();
}

void TFormShaXml::FormShow() { AggiornaVisibilitaConservazione(); }

void TFormShaXml::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // With no rows the grid is hidden and there is nothing to fit. With rows, the two path columns
  // depend on the width of the grid and must follow it.
  if (!righe_.empty()) AdattaColonne();
}

// Compares the fields with the copies taken when the window was prepared. Only the manager's data
// and the index format are settings; dates, names and batch number last as long as the window.
bool TFormShaXml::ImpostazioniCambiate() const {
  return cognomeResp_->text() != cognome0_ || nomeResp_->text() != nome0_ || ente_->text() != ente0_ ||
         personaFisica_->isChecked() != fisica0_ || indiceXml_->isChecked() != xml0_;
}

void TFormShaXml::SalvaImpostazioni() const {
  // The five values are assigned between the load and the save. Assigned before LoadMulti, they
  // could be replaced by what it reads.
  LoadMulti();
  CognomeRespConservazione = cognomeResp_->text();
  NomeRespConservazione = nomeResp_->text();
  EnteRespConservazione = ente_->text();
  RespConservazioneFisicaOk = personaFisica_->isChecked();
  IndiceConservazioneXmlOk = indiceXml_->isChecked();
  SaveMulti();
}

// Steps count from 1 and pages from 0, so the search page is step 1 and the page of the cdx files
// is step 5.
int TFormShaXml::Passo() const { return pagine_->currentIndex() + 1; }

void TFormShaXml::CambiaAnno() {
  const int anno = InteroCasella(anno_, 0);
  // Blank, non-numeric, zero or negative input leaves the year in use as it was; so does the same
  // year, which spares preparing the folder again.
  if (anno <= 0 || anno == annoDoc_) return;
  annoDoc_ = anno;
  // The loaded manual belongs to the previous year. Clearing the path makes the manual page read
  // the file of the new year when it is next opened.
  manuale_.clear();
  gruppoManuale_->setTitle(QString());
  PreparaCartellaAnnoXml(annoDoc_);
  AggiornaIntervalloNumeri(false);
}

void TFormShaXml::AggiornaIntervalloNumeri(bool forza) {
  const int serie = BollettarioCorrente(tipo_);
  // Without a change of year or series the method stops here, so that a range typed by the user is
  // not overwritten. forza skips this test when the window is first filled.
  if (!forza && ultimoAnno_ == annoDoc_ && ultimaSerie_ == serie) return;
  ultimoAnno_ = annoDoc_;
  ultimaSerie_ = serie;
  int prossimo = kNumeroMassimo;
  // The upper end is the last number issued in the series: if the next is 58 the field shows 57.
  // When no next number is available 1 is assumed, and max keeps the field at 1 instead of 0.
  // Without the series box ticked the field gets 99999998.
  if (bollettario_->isChecked()) prossimo = ProssimoNumeroDoc(tipo_, annoDoc_, serie).value_or(1);
  aN_->setText(QString::number(std::max(1, prossimo - 1)));
  daN_->setText(QStringLiteral("1"));
  anno_->setText(QString::number(annoDoc_));
  AggiornaNomiFile();
  AggiornaVisibilitaConservazione();
}

void TFormShaXml::ApplicaRegolaSerie() {
  const bool piuSerie = NumeroBollettari(tipo_) > 1;
  // Cleared before the visibility is worked out, because the conditions below read it. If the box
  // was ticked, its handler calls this method once more from here, with the same outcome.
  if (!piuSerie) piuBollettari_->setChecked(false);
  piuBollettari_->setVisible(piuSerie);
  bollettario_->setVisible(piuSerie);
  serie_->setVisible(piuSerie && bollettario_->isChecked() && !piuBollettari_->isChecked());
  // isVisibleTo tells whether the box would show once the window does, whereas isVisible is still
  // false during preparation. When a single series applies, the list of series is aligned with the
  // combo box, so opening the multiple choice starts from that series.
  if (serie_->isVisibleTo(this) || !piuSerie) {
    for (int i = 0; i < listaBollettari_->count(); ++i)
      listaBollettari_->item(i)->setCheckState(i == serie_->currentIndex() ? Qt::Checked : Qt::Unchecked);
  }
  gruppoBollettari_->setVisible(piuSerie && piuBollettari_->isChecked());
  AggiornaVisibilitaConservazione();
}

// With several series the result joins the letters of the ticked ones in list order; with none
// ticked it is empty. With one series it is a single letter, and a combo box without a selection
// counts as the first entry.
QString TFormShaXml::LettereSerie() const {
  QString lettere;
  if (piuBollettari_->isChecked()) {
    for (int i = 0; i < listaBollettari_->count(); ++i)
      if (listaBollettari_->item(i)->checkState() == Qt::Checked) lettere += LetteraBollettario(i);
  } else {
    lettere = LetteraBollettario(std::max(0, serie_->currentIndex()));
  }
  return lettere;
}

// Both names come from type, year and batch number, so purchases of 2024 in batch 2 give
// "File_di_chiusura_Acquisti_002_Anno_2024". Whatever the two fields held is replaced.
void TFormShaXml::AggiornaNomiFile() {
  const NomiConservazione n =
      NomiFileConservazione(tipo_ == TipoDocFatturaAcquisto, annoDoc_, lotto_->value());
  nomeIndice_->setText(n.nomeIndice);
  nomeRapporto_->setText(n.nomeRapporto);
}

// Worked out from the fields at every call and not stored, so creating, viewing, signing and
// archiving agree on the file as long as name and format stay the same between them.
QString TFormShaXml::PercorsoIndice() const {
  return PercorsoIndiceConservazione(CartellaAnnoXml, nomeIndice_->text().trimmed(), indiceXml_->isChecked());
}

QString TFormShaXml::PercorsoRapporto() const {
  return PercorsoRapportoVersamento(CartellaAnnoXml, nomeRapporto_->text().trimmed());
}

bool TFormShaXml::VoceSpuntata() const {
  for (int i = 0; i < checkList_->count(); ++i)
    if (checkList_->item(i)->checkState() == Qt::Checked) return true;
  return false;
}

// Reads the row number back from the text of each item. An item that starts with no number gives
// 0, which is kept here: DocumentiSpuntati drops it and archiving collects it apart.
std::vector<int> TFormShaXml::RigheSpuntate() const {
  std::vector<int> righe;
  for (int i = 0; i < checkList_->count(); ++i)
    if (checkList_->item(i)->checkState() == Qt::Checked)
      righe.push_back(RigaDaVoceConservazione(checkList_->item(i)->text()));
  return righe;
}

std::vector<DocumentoConservazione> TFormShaXml::DocumentiSpuntati() const {
  std::vector<DocumentoConservazione> documenti;
  for (int n : RigheSpuntate())
    if (n >= 1 && n <= static_cast<int>(righe_.size()))
      documenti.push_back(DocumentoDaRiga(righe_[static_cast<std::size_t>(n - 1)], n));
  return documenti;
}

// A snapshot of the fields at the time of the call. Report and index each take their own, so an
// edit between the two affects only the one created later.
LottoConservazione TFormShaXml::Lotto() const {
  LottoConservazione l;
  l.acquisti = tipo_ == TipoDocFatturaAcquisto;
  l.anno = annoDoc_;
  l.lotto = lotto_->value();
  l.soloElettroniche = soloEl_->isChecked();
  l.dataChiusura = dataChiusura_->text().trimmed();
  l.responsabile = {nomeResp_->text().trimmed(), cognomeResp_->text().trimmed(), ente_->text().trimmed(),
                    personaFisica_->isChecked()};
  l.dataCreazione = dataCreazione_->text();
  l.ora = ora_->text();
  l.minuti = minuti_->text();
  l.produttore = produttore_->text();
  QDate data(AnnoLavoro, MeseLavoro, GiornoLavoro);
  const QDateTime adesso = AdessoPc();
  if (!data.isValid()) data = adesso.date();
  // The working day is joined with the present time of the PC and read as local time. The UTC
  // offset written in the index is thus the one in force on the working day, which may differ from
  // today's if daylight saving changed in between.
  l.riferimentoTemporale = QDateTime(data, adesso.time());
  return l;
}

void TFormShaXml::RicercaClick() {
  ApriMessaggioAttesa(QStringLiteral("Leggo i dati"));
  righe_.clear();
  ParametriRicercaConservazione p;
  p.tipo = tipo_;
  p.anno = annoDoc_;
  p.tutti = tutti_->isChecked();
  p.daNumero = InteroCasella(daN_, 1);
  p.aNumero = InteroCasella(aN_, kNumeroMassimo);
  p.lettereSerie = LettereSerie();
  p.soloElettroniche = soloEl_->isChecked();
  // The search restores the standard file names for the present type, year and batch number.
  AggiornaNomiFile();
  AggiornaMessaggioTesto(QStringLiteral("Elaboro ..."));
  // The series chosen in the box is remembered and made current again after the search, which may
  // go through several series.
  const int serieCorrente = std::max(0, serie_->currentIndex());
  righe_ = CercaDocumentiConservazione(p);
  ImpostaBollettario(tipo_, serieCorrente);

  griglia_->setColumnCount(ColonneConservazione);
  // One row more than the invoices, for the titles. Invoice i of the vector therefore lies in grid
  // row i + 1, the same number its check-list item carries.
  griglia_->setRowCount(static_cast<int>(righe_.size()) + 1);
  griglia_->ImpostaFisse(1, 1);
  const QStringList titoli = TitoliColonneConservazione();
  for (int c = 0; c < ColonneConservazione; ++c) griglia_->ImpostaCella(c, 0, titoli[c]);
  // Without the blocker every item added would fire itemChanged and rerun the visibility check,
  // which looks for the index on disk. It holds until the method ends; the explicit call near the
  // end does the refresh once.
  const QSignalBlocker blocca(checkList_);
  checkList_->clear();
  int nonRegolari = 0, daConservare = 0, voci = 0;
  for (std::size_t i = 0; i < righe_.size(); ++i) {
    const RigaConservazione& r = righe_[i];
    // value(c) gives an empty string when a row has fewer cells than the grid has columns, so a
    // short row leaves blanks instead of failing.
    for (int c = 0; c < ColonneConservazione; ++c) griglia_->ImpostaCella(c, static_cast<int>(i) + 1, r.celle.value(c));
    // Such a row appears in the grid but not among the items to tick. It still takes a row number,
    // so the number in an item may differ from its position in the check list.
    if (!r.inCheckList) continue;
    ++voci;
    // Ticked at the start are the regular invoices not yet preserved. With five rows, four of them
    // in the check list, one irregular and one already preserved, voci is 4, nonRegolari is 1 and
    // daConservare is 2.
    const bool spunta = r.regolare && !r.conservato;
    if (!r.regolare) ++nonRegolari;
    if (spunta) ++daConservare;
    VoceSpuntabile(checkList_, r.voce, spunta);
  }
  const int elencati = static_cast<int>(righe_.size());
  gruppoElenco_->setTitle(TitoloElencoConservazione(elencati));
  if (elencati > 0) AdattaColonne();
  messaggio_->setText(MessaggioElencoConservazione(nonRegolari, voci));
  messaggio_->setVisible(!messaggio_->text().isEmpty());
  gruppoCheck_->setTitle(TitoloCheckListConservazione(daConservare, voci));
  gruppoElenco_->setVisible(elencati > 0);
  gruppoCheck_->setVisible(elencati > 0);
  ChiudiMessaggio();
  // Must come before the next test: this call decides whether the duplicates box is visible, and
  // the check for duplicates runs only if it is.
  AggiornaVisibilitaConservazione();
  if (duplicati_->isChecked() && duplicati_->isVisible()) ControllaDuplicatiCdx(false);
}

void TFormShaXml::AdattaColonne() {
  // The first seven columns, from the row number to the total, fit their contents. The two path
  // columns get 60 per cent of the visible width each, for example 540 of 900 pixels, and the grid
  // scrolls to reach them.
  for (int c = 0; c < 7; ++c) griglia_->resizeColumnToContents(c);
  const int larga = griglia_->viewport()->width() * 60 / 100;
  griglia_->ImpostaLarghezzaColonna(ColConsFileDaConservare, larga);
  griglia_->ImpostaLarghezzaColonna(ColConsFileArchiviazione, larga);
}

void TFormShaXml::VaiAPasso(int passo) {
  pagine_->setCurrentIndex(passo - 1);
  // Changing page already refreshes the buttons through the signal, but no signal comes when the
  // page is the current one. This call covers that case.
  AggiornaVisibilitaConservazione();
}

void TFormShaXml::CreaRapportoClick() {
  // The path is taken once, so that the file read back below is the one just written.
  const QString percorso = PercorsoRapporto();
  const EsitoFileConservazione esito = CreaRapportoVersamento(Lotto(), DocumentiSpuntati(), percorso);
  if (esito.scritto) {
    QByteArray dati;
    // The preview shows the file as read back from disk and not the text in memory. When nothing
    // was written the user has already seen the error, and the window stays on its page.
    if (platform::LeggiFileIntero(percorso, dati)) testoRapporto_->setPlainText(QString::fromUtf8(dati));
    platform::LeggiRisultatoIO();
    VaiAPasso(2);
  }
}

void TFormShaXml::CreaIndiceClick() {
  const QString percorso = PercorsoIndice();
  const EsitoFileConservazione esito =
      indiceXml_->isChecked() ? CreaIndiceConservazione(Lotto(), DocumentiSpuntati(), percorso)
                              : CreaIndiceTesto(Lotto(), DocumentiSpuntati(), percorso);
  if (esito.scritto) {
    QByteArray dati;
    if (platform::LeggiFileIntero(percorso, dati))
      testoIndice_->setPlainText(indiceXml_->isChecked() ? QString::fromUtf8(dati) : platform::DaWindows1252(dati));
    platform::LeggiRisultatoIO();
    VaiAPasso(3);
  }
}

void TFormShaXml::FirmaIndiceClick() {
  // The path of the index is passed through a global, so it must be set before the window opens.
  // MarcaTemporaleClick works the same way and differs in the number it passes.
  NomeIndiceConservazioneF23 = PercorsoIndice();
  ApriFirmaInvioXml(DocumentoFirma(), 4);
  AggiornaVisibilitaConservazione();
}

void TFormShaXml::MarcaTemporaleClick() {
  NomeIndiceConservazioneF23 = PercorsoIndice();
  ApriFirmaInvioXml(DocumentoFirma(), 5);
  AggiornaVisibilitaConservazione();
}

// Carries type, year and current series with a fresh header and no invoice number, since what gets
// signed is the index of the batch and not one invoice.
Documento TFormShaXml::DocumentoFirma() const {
  Documento doc;
  doc.Tipo = tipo_;
  doc.Anno = annoDoc_;
  doc.Bollettario = BollettarioCorrente(tipo_);
  doc.Testata = TestataDocNuova();
  return doc;
}

// Concludes the preservation: picks the validation file, reads the index from disk and records the
// phase for the ticked invoices that the index confirms. For purchases the chosen file comes back
// as a return value, for sales through the global FasiDocCorrente.
void TFormShaXml::ArchiviaIndiceClick() {
  QString file;
  bool scelto = false;
  if (tipo_ == TipoDocFatturaAcquisto) {
    int tipoNotifica = 0;
    file = ScegliECopiaFileAnno(kTitoloValidazione, QString(), CartellaAnnoXml, QStringLiteral("Tutti *.*|*.*"),
                                true, QString(), false, scelto, tipoNotifica);
  } else {
    // The global is emptied first, so that fileFase5 cannot be left over from another invoice.
    FasiDocCorrente = RecFasiDocXml();
    scelto = ScegliFileFase5(CartellaAnnoXml);
    file = FasiDocCorrente.fileFase5;
  }
  if (!scelto) return;
  etValidazione_->setVisible(true);
  fileValidazione_->setVisible(true);
  fileValidazione_->setText(file);
  // Only the invoices the index lists, with the digest their file still has, are recorded
  // as preserved.
  std::vector<VoceIndice> indice;
  // The result is not tested here: an index that lists nothing makes ArchiviaRigheConservazione
  // record no row and report the rows as not in the index.
  LeggiFileIndice(PercorsoIndice(), indice);
  const bool acquisti = tipo_ == TipoDocFatturaAcquisto;
  const EsitoArchiviazione esito = ArchiviaRigheConservazione(
      righe_, RigheSpuntate(), indice, [&](const RigaConservazione& r) {
        const QString record = r.celle.value(ColConsFileArchiviazione);
        // Without a record path there is nowhere to write the phase. Answering false puts the row
        // among those not recorded, which the messages then report.
        if (record.trimmed().isEmpty()) return false;
        return acquisti ? RegistraValidazioneAcq(record, file) : RegistraFase5Xml(record, file);
      });
  const QStringList messaggi = MessaggiArchiviazione(esito);
  for (qsizetype i = 0; i < messaggi.size(); ++i) {
    // The last message is shown as plain information and those before it as errors: of three
    // messages, the first two come through MostraErrore and the third through MostraTesto.
    if (i + 1 < messaggi.size())
      MostraErrore(messaggi[i]);
    else
      MostraTesto(messaggi[i]);
  }
}

void TFormShaXml::AvantiClick() {
  // Stops at step 4. The page of the cdx files is not part of the sequence and may be hidden.
  if (Passo() < 4) VaiAPasso(Passo() + 1);
}

void TFormShaXml::ScegliFile(bool indice) {
  const QString titolo = indice ? QStringLiteral("Nome file Indice") : QStringLiteral("Nome file Rapporto di Versamento");
  const QString estensione = indice ? EstensioneIndice(indiceXml_->isChecked()) : QStringLiteral("Xml");
  QLineEdit* campo = indice ? nomeIndice_ : nomeRapporto_;
  if (!ScegliFileDaAprire(titolo, campo->text(), CartellaAnnoXml,
                          QStringLiteral("File|*.") + estensione, estensione))
    return;
  // Only the name is kept, without folder and last extension, because the path is rebuilt from
  // CartellaAnnoXml and the chosen format. "Indice.2024.Xml" leaves "Indice.2024" in the field.
  campo->setText(QFileInfo(NomeFileScelto).completeBaseName());
  AggiornaVisibilitaConservazione();
}

void TFormShaXml::VediFile(bool indice) {
  const QString percorso = indice ? PercorsoIndice() : PercorsoRapporto();
  QPlainTextEdit* testo = indice ? testoIndice_ : testoRapporto_;
  QByteArray dati;
  // A file that is absent and one that cannot be read give the same notice, and the text shown
  // before stays in place.
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(percorso, dati)) {
    platform::LeggiRisultatoIO();
    const QString nome = NomeFileSenzaCartella(percorso);
    Avvisa(indice ? QStringLiteral("File Indice PdA [") + nome + QStringLiteral("] non trovato")
                  : QStringLiteral("Rapporto di Versamento [") + nome + QStringLiteral("] non trovato"));
    return;
  }
  // Only the text form of the index is in Windows-1252. The report is XML whatever the format
  // chosen for the index.
  const bool testoAnsi = indice && !indiceXml_->isChecked();
  testo->setPlainText(testoAnsi ? platform::DaWindows1252(dati) : QString::fromUtf8(dati));
}

// manuale_ ends up set only if the file was really loaded into the preview; the buttons of the
// page and Apri Manuale depend on that. An empty name stands for the year's own manual. When
// loading fails the preview shows the information page, or nothing if that is missing too, and the
// result is false.
bool TFormShaXml::LeggiManualeConservazione(const QString& nome) {
  manuale_.clear();
  const QString file = nome.isEmpty() ? NomeManualeConservazione(CartellaAnnoXml, annoDoc_) : nome;
  if (platform::EsisteFile(file) && platform::CaricaFileRtf(file, *manualeTesto_->document())) {
    manuale_ = file;
    gruppoManuale_->setTitle(QStringLiteral(" Anteprima: ") + QFileInfo(file).completeBaseName() +
                             QLatin1Char(' '));
    AggiornaVisibilitaConservazione();
    return true;
  }
  platform::LeggiRisultatoIO();
  const QString info = PercorsoHelpP(InfoManualeConservazione);
  if (!platform::EsisteFile(info) || !platform::CaricaFileRtf(info, *manualeTesto_->document()))
    manualeTesto_->clear();
  platform::LeggiRisultatoIO();
  AggiornaVisibilitaConservazione();
  return false;
}

// Copies the installation's template under the year's name and then loads the copy, which is what
// sets manuale_. After a failure manuale_ is left as it was, so the caller has to test it.
void TFormShaXml::CreaManualeConservazione() {
  const QString modello = ModelloManualeConservazione();
  const QString manuale = NomeManualeConservazione(CartellaAnnoXml, annoDoc_);
  if (!platform::EsisteFile(modello)) {
    MostraErrore(QStringLiteral("File non trovato: ") + modello);
    return;
  }
  const QString errore = platform::CopiaFileConAttributi(modello, {manuale}, true);
  if (!errore.isEmpty()) {
    MostraErrore(errore);
    return;
  }
  LeggiManualeConservazione(manuale);
}

void TFormShaXml::ControllaDuplicatiCdx(bool messaggio) {
  // The record paths of the invoices found are the ones that have an owner. What remains in the
  // folder after taking them away is listed, so the result depends on the last search.
  QStringList noti;
  for (const RigaConservazione& r : righe_) noti << r.celle.value(ColConsFileArchiviazione);
  const QStringList duplicati = DuplicatiCdx(
      CartellaAnnoXml, SiglaTipoDoc(tipo_), annoDoc_,
      LetteraBollettario(std::max(0, serie_->currentIndex())), tuttiAnni_->isChecked(), noti);
  listaCdx_->clear();
  // Nothing is ticked at the start, so the user has to choose which files to delete.
  for (const QString& f : duplicati) VoceSpuntabile(listaCdx_, f, false);
  etCdx_->setText(QString::number(duplicati.size()) + QStringLiteral(" File cdx Duplicati"));
  if (messaggio && duplicati.isEmpty()) MostraTesto(QStringLiteral("Non ci sono file cdx duplicati"));
  // The page appears only when the search is set to all numbers. With a limited range, the records
  // of invoices outside it would also look as if they belonged to none.
  pagine_->setTabVisible(4, tutti_->isChecked());
  if (!duplicati.isEmpty() && tutti_->isChecked()) pagine_->setCurrentIndex(4);
}

void TFormShaXml::AggiornaVisibilitaConservazione() {
  // While the window is being filled Passo and the ticks do not yet mean anything, and the single
  // call at the end of the preparation does the work.
  if (caricamento_) return;
  const int passo = Passo();
  const bool spuntato = VoceSpuntata();
  // Looks at the disk on each call, so the sign and time-stamp buttons appear as soon as the index
  // exists and go away when the name or format leads to a file that does not.
  const bool indiceEsiste = platform::EsisteFile(PercorsoIndice());
  ricerca_->setVisible(passo == 1);
  // Creating and archiving need at least one ticked invoice. Signing and time-stamping need only
  // the index, so they remain available for one created earlier.
  creaIndice_->setVisible(passo == 3 && spuntato);
  archivia_->setVisible(passo == 3 && spuntato);
  creaRapporto_->setVisible(passo == 2 && spuntato);
  firmaIndice_->setVisible(passo == 3 && indiceEsiste);
  marcaTemporale_->setVisible(passo == 3 && indiceEsiste);
  avanti_->setVisible(spuntato && passo >= 1 && passo <= 3);
  lotto_->setVisible(lottoOk_->isChecked());
  const bool tutti = tutti_->isChecked();
  // The range fields are hidden and not cleared when all numbers are wanted, so their values
  // return when the tick is removed.
  for (QWidget* w : std::initializer_list<QWidget*>{etDaN_, daN_, etAN_, aN_}) w->setVisible(!tutti);
  ricerca_->setToolTip(
      tutti ? QStringLiteral("Consente la ricerca di tutti i documenti relativi all’anno ") +
                  QString::number(annoDoc_)
            : QStringLiteral("Consente la ricerca e la visualizzazione dei documenti"));
  manualeTesto_->setReadOnly(!modificaAnteprima_->isChecked());
  const bool caricato = !manuale_.isEmpty();
  modificaAnteprima_->setVisible(caricato);
  // Saving takes both a loaded manual and the edit box ticked, so the information page shown in
  // place of a missing manual cannot be saved from here.
  salvaManuale_->setVisible(caricato && modificaAnteprima_->isChecked());
  stampaManuale_->setVisible(modificaAnteprima_->isChecked());
  apriManuale_->setVisible(true);
  // The duplicates check compares the folder with the invoices found, so it is offered only for a
  // search of all numbers that has put items in the check list.
  duplicati_->setVisible(tutti && checkList_->count() > 0);
}

}  // namespace qo
