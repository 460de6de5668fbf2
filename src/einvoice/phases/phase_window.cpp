/*
 * Shows and edits the five-phase record of one document: issue, signing, transmission, notices and
 * time validation. Esegui loads the record into the global FasiDocCorrente, copies it to the
 * controls, runs the window modally and writes the record back if saving was asked. DatiFinestra
 * and ImpostaDatiFinestra carry values between controls and record. Several helpers work on
 * FasiDocCorrente, so handlers copy the controls there before calling them. Notices are edited in
 * a strip of fields bound to the table row rigaNotifica_. The snapshot immagine_ lets done() tell
 * whether there are changes to ask about.
 */
#include "einvoice/phases/phase_window.h"

#include "documents/store/document_records.h"
#include "einvoice/viewer/document_viewer.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/date_calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/window_geometry.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/table_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace qo {

// Null until ApriDatiEmissioneXml first runs; the same window then serves every later document, so
// Esegui has to reset the state left by the previous one.
TFormConXml* FormConXml = nullptr;

namespace {

using platform::CreaControllo;

const QString kCaption = QStringLiteral("Dati relativi all’emissione e archiviazione del documento");
const QString kHelp = QStringLiteral("vendite\\archiviazione_fatture_pa.html");
const QString kBaseInfo = QStringLiteral("FormConXml");

// The notice table's columns.
enum { ColN = 0, ColData, ColEsito, ColFile, ColAnnotazioni, ColonneNotifiche };

// The phase-5 clipboard: kept for the whole run.
QString AppuntiDataFase5;
// Kept outside the window's record, so the date and file copied from one document can be pasted
// into the next one opened.
QString AppuntiFileFase5;

// Read-only stops typing only: setText still changes the field and still emits textChanged, which
// the phase 5 buttons rely on.
QLineEdit* CampoSolaLettura(QWidget* genitore, const char* nome) {
  auto* c = CreaControllo<QLineEdit>(genitore, nome);
  c->setReadOnly(true);
  return c;
}

// The field accepts free text; CollegaEventi attaches the date check, which runs when editing
// ends.
QLineEdit* CampoData(QWidget* genitore, const char* nome) {
  auto* c = CreaControllo<QLineEdit>(genitore, nome);
  c->setMaximumWidth(100);
  return c;
}

// Stores the help number as a dynamic property. CreaControlli installs the event filter only on
// widgets that already have it, so a tag set after that loop would show no help.
void Etichetta(QWidget* w, int tag) { w->setProperty("tag", tag); }

// The year folder's copy of a file name (empty for a blank name).
QString InCartellaAnnoFasi(const QString& nome) {
  // The blank name is caught before the join; otherwise the result would be the folder itself and
  // the callers' isEmpty tests would pass it on.
  return TestoVuoto(nome) ? QString() : PercorsoInCartella(CartellaAnnoXml, nome.trimmed());
}

// Tests the name part alone, so an empty path, as InCartellaAnnoFasi returns for a blank name,
// opens nothing.
void ApriFileSistema(const QString& percorso) {
  if (!TestoVuoto(NomeFileSenzaCartella(percorso))) ApriFileSeEsiste(percorso);
}

}  // namespace

// The position in this list is used as the channel number. Reading stops at the first empty text
// instead of skipping it, because a skipped gap would shift the numbers after it. At most eight
// channels are read.
QStringList CanaliTrasmissioneFasi() {
  QStringList voci;
  for (int c = 0; c < 8 && !TestoCanaleTrasmissione(c).isEmpty(); ++c) voci << TestoCanaleTrasmissione(c);
  return voci;
}

// Gives a position that is valid in a list of voci entries. A negative canale means no choice yet:
// -1 becomes 1 with the portal and 0 without. Larger values are cut to the last entry, so 9 with 5
// entries gives 4. With an empty list the limit is 0, not -1.
int CanalePredefinitoFasi(int canale, bool portale, int voci) {
  if (canale < 0) canale = portale ? 1 : 0;
  if (canale <= 0) return 0;
  return std::min(canale, std::max(0, voci - 1));
}

// fase counts from 1, unlike the arrays, which count from 0. An unticked phase keeps 30 pixels for
// its check box; ticked, phase 4 takes 219 because of its table and the others 90. Enlarged
// windows use 1.2 times that, rounded: 219 gives 262.8, so 263, and 90 gives 108.
int AltezzaPannelloFase(int fase, bool spuntata, bool ingrandita) {
  const int h = !spuntata ? 30 : (fase == 4 ? 219 : 90);
  return ingrandita ? static_cast<int>(std::lround(h * 1.2)) : h;
}

// Empties only the phase 5 clipboard; a window already created keeps its values.
void AzzeraStatoFinestraFasi() {
  AppuntiDataFase5.clear();
  AppuntiFileFase5.clear();
}

// The controls must exist before CollegaEventi runs, because it finds the buttons by object name.
TFormConXml::TFormConXml(QWidget* parent) : FinestraModale(parent, "FormConXml", kCaption) {
  CreaControlli();
  CollegaEventi();
  MantieniGeometria();
}

// Builds the phases one by one, then the scroll area, the help pane and the buttons. Many buttons
// are not kept in members: their object names are the only link to CollegaEventi, so a name
// changed here must be changed there too.
void TFormConXml::CreaControlli() {
  // Created without a parent; the scroll area takes ownership in setWidget further down.
  auto* contenuto = new QWidget;
  contenuto->setObjectName(QStringLiteral("ScrollBox1"));
  const char* titoli[5] = {
      "Fase 1 - Emissione del documento Elettronico", "Fase 2 - Firma digitale del documento",
      "Fase 3 - Trasmissione del documento al SdI (Sistema di Interscambio)",
      "Fase 4 - Registrazione delle Notifiche ricevute",
      "Fase 5 - Validazione temporale dei documenti (conservazione)"};
  for (int i = 0; i < 5; ++i) {
    // The names count from 1: i = 0 gives Panel_F1, CheckBox_F1 and GroupBox_F1.
    const QByteArray n = QByteArray::number(i + 1);
    pannelli_[i] = CreaControllo<QWidget>(contenuto, ("Panel_F" + n).constData());
    fase_[i] = CreaControllo<QCheckBox>(pannelli_[i], ("CheckBox_F" + n).constData(),
                                        QString::fromUtf8(titoli[i]));
    gruppo_[i] = CreaControllo<QWidget>(pannelli_[i], ("GroupBox_F" + n).constData());
    // The check boxes get help numbers 10, 20, 30, 40 and 50. Fields of a phase follow their own
    // check box, as 11, 21, 31 and 51, while phase 4 uses numbers from 401.
    Etichetta(fase_[i], 10 * (i + 1));
  }
  // Phase 1.
  {
    QWidget* g = gruppo_[0];
    numero1_ = CampoSolaLettura(g, "Edit_Num1");
    numero1_->setMaximumWidth(120);
    data1_ = CampoSolaLettura(g, "Edit_Data1");
    data1_->setMaximumWidth(100);
    file1_ = CampoSolaLettura(g, "Edit_File1");
    auto* agg = CreaControllo<QPushButton>(g, "Button_Agg1", QStringLiteral("Aggiorna"));
    agg->setToolTip(QStringLiteral(
        "Aggiorna i dati relativi a numero e data documento se questi sono stati variati"));
    platform::LayoutFinestra(
        g, {platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Num1", QStringLiteral("Numero")), numero1_,
                                  CreaControllo<QLabel>(g, "Label_Data1", QStringLiteral("Data")), data1_, agg,
                                  platform::Elastico{}}),
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_File1", QStringLiteral("File")), file1_,
                                  CreaControllo<QPushButton>(g, "Button_Sel1", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(g, "Button_Vis1", QStringLiteral("Visualizza"))})});
    Etichetta(file1_, 11);
  }
  // Phase 2.
  {
    QWidget* g = gruppo_[1];
    file2_ = CampoSolaLettura(g, "Edit_File2");
    data2_ = CampoData(g, "Edit_Data2");
    platform::LayoutFinestra(
        g, {platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_File2",
                                                        QStringLiteral("File dopo l’eventuale firma digitale del documento")),
                                  file2_, CreaControllo<QPushButton>(g, "Button_Sel2", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(g, "Button_Vis2", QStringLiteral("Visualizza"))}),
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Data2", QStringLiteral("Firmato in data")), data2_,
                                  CreaControllo<QPushButton>(g, "Button_Cal2", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(g, "Button_DataDoc2",
                                                             QStringLiteral("Assegna alla data della firma quella del documento")),
                                  CreaControllo<QPushButton>(
                                      g, "Button_StessoDoc2",
                                      QStringLiteral("Assegna la stessa data e lo stesso file del documento prima della firma")),
                                  platform::Elastico{}})});
    Etichetta(file2_, 21);
  }
  // Phase 3.
  {
    QWidget* g = gruppo_[2];
    data3_ = CampoData(g, "Edit_Data3");
    canale_ = CreaControllo<QComboBox>(g, "ComboBox_Canale");
    // The entry's index is what the record stores as canale and what CanaleTrasmissioneFe holds,
    // so the order of the entries must not change.
    canale_->addItems(CanaliTrasmissioneFasi());
    canale_->setMinimumWidth(250);
    platform::LayoutFinestra(
        g, {platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Data3", QStringLiteral("Trasmesso in data")), data3_,
                                  CreaControllo<QPushButton>(g, "Button_Cal3", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(
                                      g, "Button_DataDoc3",
                                      QStringLiteral("Assegna alla data della di trasmissione quella del documento")),
                                  platform::Elastico{}}),
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Canale",
                                                        QStringLiteral("Canale di trasmissione utilizzato per l’invio del file")),
                                  canale_,
                                  CreaControllo<QPushButton>(g, "Button_Default3",
                                                             QStringLiteral("Memorizza come default la tipologia di trasmissione")),
                                  platform::Elastico{}})});
    Etichetta(canale_, 31);
  }
  // Phase 4.
  {
    QWidget* g = gruppo_[3];
    // Row 0 carries the titles, so notices start at row 1 and notice i of the record sits in row i
    // + 1.
    notifiche_ = new platform::Griglia(g, "StringGrid_Not", ColonneNotifiche, 6, 1, 0);
    const char* titoli4[ColonneNotifiche] = {"N.", "Data", "Esito", "File", "Annotazioni"};
    for (int c = 0; c < ColonneNotifiche; ++c) notifiche_->ImpostaCella(c, 0, QString::fromUtf8(titoli4[c]));
    notifiche_->ImpostaSelezioneRiga(true);
    numeroNot_ = CampoSolaLettura(g, "Edit_NNot");
    numeroNot_->setMaximumWidth(40);
    dataNot_ = CampoData(g, "Edit_DataNot");
    fileNot_ = CampoSolaLettura(g, "Edit_FileNot");
    annotazioni_ = CreaControllo<QLineEdit>(g, "Edit_Annot");
    esito_ = CreaControllo<QComboBox>(g, "ComboBox_Esito");
    // The index is the notice type, 0 to 11, written as a number in the ColEsito column.
    for (int t = 0; t < 12; ++t) esito_->addItem(TestoTipoNotifica(t));
    // Although hidden, this box holds the type of the row being edited: MostraRigaNotifica sets
    // its index and MemorizzaRigaNotifica reads it back.
    esito_->setVisible(false);
    etichettaFileNot_ = CreaControllo<QLabel>(g, "Label_FileNot", QStringLiteral("File Notifica ..."));
    platform::LayoutFinestra(
        g, {notifiche_,
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_NNot", QStringLiteral("N.")), numeroNot_,
                                  CreaControllo<QLabel>(g, "Label_DataNot", QStringLiteral("Data Notifica")), dataNot_,
                                  CreaControllo<QPushButton>(g, "Button_CalNot", QStringLiteral("...")), esito_,
                                  etichettaFileNot_, fileNot_,
                                  CreaControllo<QPushButton>(g, "Button_SelNot", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(g, "Button_VisNot", QStringLiteral("Visualizza"))}),
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Annot", QStringLiteral("Annotazioni")), annotazioni_,
                                  CreaControllo<QPushButton>(g, "Button_Piu", QStringLiteral("+")),
                                  CreaControllo<QPushButton>(g, "Button_OptCol", QStringLiteral("<->")),
                                  CreaControllo<QPushButton>(g, "Button_Cancella", QStringLiteral("Svuota")),
                                  CreaControllo<QPushButton>(g, "Button_Cerca", QStringLiteral("Cerca"))})});
    // The event filter adds the current column to this number, giving 401 to 405; the annotations
    // field below uses 405, the same help as the table's last column.
    Etichetta(notifiche_, 401);
    Etichetta(annotazioni_, 405);
  }
  // Phase 5.
  {
    QWidget* g = gruppo_[4];
    file5_ = CampoSolaLettura(g, "Edit_File5");
    data5_ = CampoData(g, "Edit_Data5");
    copia5_ = CreaControllo<QPushButton>(g, "Button_Copia5", QStringLiteral("Copia"));
    copia5_->setToolTip(QStringLiteral(
        "Copia i dati della \"Validazione temporale dei documenti\" negli appunti"));
    incolla5_ = CreaControllo<QPushButton>(g, "Button_Incolla5", QStringLiteral("Incolla"));
    incolla5_->setToolTip(QStringLiteral(
        "Incolla i dati della Validazione temporale dei documenti precedentemente copiati negli appunti"));
    platform::LayoutFinestra(
        g, {platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_File5",
                                                        QStringLiteral("File contenente la validazione temporale")),
                                  file5_, CreaControllo<QPushButton>(g, "Button_Sel5", QStringLiteral("...")),
                                  CreaControllo<QPushButton>(g, "Button_Vis5", QStringLiteral("Visualizza"))}),
            platform::LayoutRiga({CreaControllo<QLabel>(g, "Label_Data5", QStringLiteral("Validato in data")), data5_,
                                  CreaControllo<QPushButton>(g, "Button_Cal5", QStringLiteral("...")), copia5_,
                                  incolla5_, platform::Elastico{}})});
    Etichetta(file5_, 51);
  }
  // The check box stays outside the group, so it remains reachable when ImpostaPannelliFasi hides
  // the group of an unticked phase.
  for (int i = 0; i < 5; ++i) {
    auto* l = new QVBoxLayout(pannelli_[i]);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(fase_[i]);
    l->addWidget(gruppo_[i]);
    l->addStretch();
  }
  gruppoCartella_ = CreaControllo<QWidget>(contenuto, "GroupBox_Cartella");
  cartella_ = CampoSolaLettura(gruppoCartella_, "Edit_Cartella");
  platform::LayoutFinestra(
      gruppoCartella_,
      {CreaControllo<QLabel>(gruppoCartella_, "Label_Cartella",
                             QStringLiteral("Cartella attiva per l’archiviazione dei Dati relativi alla "
                                            "Conservazione dei Documenti")),
       cartella_});
  {
    auto* l = new QVBoxLayout(contenuto);
    for (QWidget* p : pannelli_) l->addWidget(p);
    l->addWidget(gruppoCartella_);
    l->addStretch();
  }
  area_ = CreaControllo<QScrollArea>(this, "ScrollBox");
  area_->setWidget(contenuto);
  area_->setWidgetResizable(true);
  info_ = CreaControllo<QTextEdit>(this, "RichEdit_Info");
  info_->setReadOnly(true);
  info_->setMaximumHeight(70);
  // A text edit receives its mouse events on the viewport, so the filter goes there; on the text
  // edit itself the double click would not be seen.
  info_->viewport()->installEventFilter(this);
  salvaBtn_ = CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("&Salva"));
  auto* pannello = Contenitore(platform::RigaPulsanti(
      {salvaBtn_, CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("&Chiudi")),
       CreaControllo<QPushButton>(this, "Button_Cartella", QStringLiteral("Cartella")),
       CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help"))}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {area_, info_, pannello});
  resize(900, 640);
  // Every control with a help tag shows its help under the mouse.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->property("tag").isValid()) w->installEventFilter(this);
}

// Connects every control to its handler. Changes made by code need care here: setText emits no
// editingFinished, and setChecked emits no clicked, so handlers that set values must do the
// follow-up steps themselves.
void TFormConXml::CollegaEventi() {
  // The name must match the one given in CreaControlli. For an unknown name findChild returns null
  // and the connection fails at run time, not when compiling.
  auto clic = [this](const char* nome, auto&& azione) {
    connect(findChild<QPushButton*>(QString::fromLatin1(nome)), &QPushButton::clicked, this, azione);
  };
  // clicked comes only from the user. After ImpostaDatiFinestra has set the boxes, the caller must
  // therefore run ImpostaPannelliFasi itself.
  for (int i = 0; i < 5; ++i) connect(fase_[i], &QCheckBox::clicked, this, [this] { ImpostaPannelliFasi(); });
  clic("Button_Agg1", [this] { AggiornaFase1Click(); });
  clic("Button_Sel1", [this] { ScegliFile1Click(); });
  clic("Button_Vis1", [this] { Visualizza1Click(); });
  clic("Button_Sel2", [this] { ScegliFile2Click(); });
  clic("Button_Vis2", [this] { Visualizza2Click(); });
  clic("Button_DataDoc2", [this] { data2_->setText(data1_->text()); });
  clic("Button_StessoDoc2", [this] {
    data2_->setText(data1_->text());
    file2_->setText(file1_->text());
  });
  clic("Button_Cal2", [this] { ScegliData(data2_); });
  clic("Button_Cal3", [this] { ScegliData(data3_); });
  clic("Button_Cal5", [this] { ScegliData(data5_); });
  // ScegliData fills the field through setText, which raises no editingFinished, so the row has to
  // be stored explicitly.
  clic("Button_CalNot", [this] {
    ScegliData(dataNot_);
    MemorizzaRigaNotifica();
  });
  clic("Button_DataDoc3", [this] { data3_->setText(data1_->text()); });
  // Changes the global default only; the record's own channel is read from the combo box by
  // DatiFinestra.
  clic("Button_Default3", [this] { CanaleTrasmissioneFe = canale_->currentIndex(); });
  clic("Button_SelNot", [this] { ScegliFileNotificaClick(); });
  clic("Button_VisNot", [this] { VisualizzaNotificaClick(); });
  clic("Button_Piu", [this] { AggiungiRigaClick(); });
  clic("Button_OptCol", [this] { AdattaTutteColonne(*notifiche_); });
  clic("Button_Cancella", [this] { CancellaRigaClick(); });
  clic("Button_Cerca", [this] { CercaNotificheClick(); });
  clic("Button_Sel5", [this] { ScegliFile5Click(); });
  clic("Button_Vis5", [this] { Visualizza5Click(); });
  // The clipboard strings raise no signal when they change, so the button states are refreshed by
  // hand; this is what makes the paste button appear.
  clic("Button_Copia5", [this] {
    AppuntiDataFase5 = data5_->text();
    AppuntiFileFase5 = file5_->text();
    AggiornaCopiaIncolla();
  });
  clic("Button_Incolla5", [this] {
    data5_->setText(AppuntiDataFase5);
    file5_->setText(AppuntiFileFase5);
    AggiornaCopiaIncolla();
  });
  // Both flags are set before accept(), which leads into done(): chiudendo_ skips the question
  // about changes, and salva_ tells Esegui to write the record.
  clic("Button_Salva", [this] {
    salva_ = true;
    chiudendo_ = true;
    accept();
  });
  // Leaves chiudendo_ false, so done() asks first when something was changed.
  clic("Button_Chiudi", [this] { reject(); });
  clic("Button_Cartella", [] { EsploraCartella(CartellaAnnoXml); });
  clic("Button_Help", [] { ApriHelp(kHelp); });
  for (QLineEdit* c : {data2_, data3_, data5_})
    connect(c, &QLineEdit::editingFinished, this, [this, c] { ControllaData(c); });
  connect(dataNot_, &QLineEdit::editingFinished, this, [this] {
    ControllaData(dataNot_);
    MemorizzaRigaNotifica();
  });
  connect(annotazioni_, &QLineEdit::editingFinished, this, [this] { MemorizzaRigaNotifica(); });
  connect(esito_, &QComboBox::activated, this, [this] { MemorizzaRigaNotifica(); });
  connect(canale_, &QComboBox::activated, this, [this] { MemorizzaRigaNotifica(); });
  // textChanged also fires for values set by code, so choosing a file or a date through the
  // buttons updates the copy button too.
  for (QLineEdit* c : {data5_, file5_})
    connect(c, &QLineEdit::textChanged, this, [this] { AggiornaCopiaIncolla(); });
  connect(notifiche_, &platform::Griglia::cellClicked, this, [this](int riga, int) { MostraRigaNotifica(riga); });
  // The tag loop has already installed this filter; Qt moves a repeated filter to the front
  // instead of running it twice. The double click on the annotations depends on it.
  annotazioni_->installEventFilter(this);
}

// Entering a tagged widget loads its help text, and the event still goes on to the base class. The
// two double clicks handled here return true, so the widgets do not also apply their own action,
// such as selecting a word.
bool TFormConXml::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Enter) {
    if (auto* w = qobject_cast<QWidget*>(oggetto); w && w->property("tag").isValid()) {
      int tag = w->property("tag").toInt();
      // Help for the table depends on the column: column 2 gives 401 + 2 = 403. With no current
      // cell the column is -1, which max turns into 0.
      if (w == notifiche_) tag += std::max(0, notifiche_->currentColumn());
      CaricaInfoRtf(info_, true, kBaseInfo, tag);
    }
  } else if (evento->type() == QEvent::MouseButtonDblClick) {
    if (oggetto == annotazioni_) {
      AnnotazioneDoppioClic();
      return true;
    }
    if (oggetto == info_->viewport()) {
      CaricaInfoRtf(info_, true, kBaseInfo, 100);
      ApriHelp(QString());
      return true;
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Reads the controls as they stand, without checks. Both the saving and the comparison with
// immagine_ use it, so a field left out here would be neither saved nor noticed as changed.
RecFasiDocXml TFormConXml::DatiFinestra() const {
  RecFasiDocXml r;
  r.fase1 = fase_[0]->isChecked();
  r.numero = numero1_->text();
  r.data = data1_->text();
  r.fileXml = file1_->text();
  r.fase2 = fase_[1]->isChecked();
  r.fileFirmato = file2_->text();
  r.dataFirma = data2_->text();
  r.fase3 = fase_[2]->isChecked();
  r.dataTrasmissione = data3_->text();
  r.canale = canale_->currentIndex();
  r.fase4 = fase_[3]->isChecked();
  r.fase5 = fase_[4]->isChecked();
  r.fileFase5 = file5_->text();
  r.dataFase5 = data5_->text();
  // Every row below the titles is copied, blank ones included. A document without notices
  // therefore returns one entry holding just its number, which is why immagine_ is taken from the
  // window and not from the loaded record.
  for (int riga = 1; riga < notifiche_->rowCount(); ++riga) {
    RigaNotificaFE n;
    n.numero = notifiche_->Cella(ColN, riga);
    n.data = notifiche_->Cella(ColData, riga);
    n.esito = notifiche_->Cella(ColEsito, riga);
    n.file = notifiche_->Cella(ColFile, riga);
    n.annotazioni = notifiche_->Cella(ColAnnotazioni, riga);
    r.notifiche.push_back(n);
  }
  return r;
}

// The reverse of DatiFinestra. It leaves the panel heights and the notice strip alone, so callers
// follow it with ImpostaPannelliFasi and, when the notices may differ, MostraRigaNotifica.
void TFormConXml::ImpostaDatiFinestra(const RecFasiDocXml& r) {
  fase_[0]->setChecked(r.fase1);
  numero1_->setText(r.numero);
  data1_->setText(r.data);
  file1_->setText(r.fileXml);
  fase_[1]->setChecked(r.fase2);
  file2_->setText(r.fileFirmato);
  data2_->setText(r.dataFirma);
  fase_[2]->setChecked(r.fase3);
  data3_->setText(r.dataTrasmissione);
  // A channel outside the list leaves the selection untouched; Esegui handles the negative case by
  // choosing the default.
  if (r.canale >= 0 && r.canale < canale_->count()) canale_->setCurrentIndex(r.canale);
  fase_[3]->setChecked(r.fase4);
  fase_[4]->setChecked(r.fase5);
  file5_->setText(r.fileFase5);
  data5_->setText(r.dataFase5);
  // One row for the titles plus at least one for notices: no notices give 2 rows, three give 4.
  // Row 1 thus exists for the strip even when the record is empty.
  notifiche_->setRowCount(1 + std::max<int>(1, static_cast<int>(r.notifiche.size())));
  for (int riga = 1; riga < notifiche_->rowCount(); ++riga) {
    const std::size_t i = static_cast<std::size_t>(riga - 1);
    const RigaNotificaFE n = i < r.notifiche.size() ? r.notifiche[i] : RigaNotificaFE{};
    // A missing number becomes the row's own, so the rows past the end of the record are numbered
    // too.
    notifiche_->ImpostaCella(ColN, riga, n.numero.isEmpty() ? QString::number(riga) : n.numero);
    notifiche_->ImpostaCella(ColData, riga, n.data);
    notifiche_->ImpostaCella(ColEsito, riga, n.esito);
    notifiche_->ImpostaCella(ColFile, riga, n.file);
    notifiche_->ImpostaCella(ColAnnotazioni, riga, n.annotazioni);
  }
  AggiornaCopiaIncolla();
}

// Copies a table row to the strip and makes it the row that MemorizzaRigaNotifica writes. A click
// on the titles (row 0) or a row out of range keeps the current row and just reloads it.
void TFormConXml::MostraRigaNotifica(int riga) {
  if (riga > 0 && riga < notifiche_->rowCount()) rigaNotifica_ = riga;
  const int r = rigaNotifica_;
  numeroNot_->setText(notifiche_->Cella(ColN, r));
  dataNot_->setText(notifiche_->Cella(ColData, r));
  const QString testoEsito = notifiche_->Cella(ColEsito, r).trimmed();
  bool ok = true;
  // An empty cell counts as type 0. Text that is not a number, such as "abc", shows an error and
  // also falls back to 0; a number beyond the list, such as 15, is cut to the last type, 11.
  int tipo = testoEsito.isEmpty() ? 0 : testoEsito.toInt(&ok);
  if (!ok) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + testoEsito + QLatin1Char(')'));
    tipo = 0;
  }
  tipo = std::clamp(tipo, 0, esito_->count() - 1);
  esito_->setCurrentIndex(tipo);
  const QString file = notifiche_->Cella(ColFile, r);
  fileNot_->setText(file);
  // A row with a file but no annotation gets the description of its type, written into the table
  // itself. Showing a row can therefore change the data, so Esegui shows row 1 before it takes its
  // snapshot.
  if (TestoVuoto(notifiche_->Cella(ColAnnotazioni, r)) && !TestoVuoto(file))
    notifiche_->ImpostaCella(ColAnnotazioni, r, DescrizioneNotifica(tipo));
  annotazioni_->setText(notifiche_->Cella(ColAnnotazioni, r));
  // Types 1 to 10 put their own text in the label, while 0 and 11 use the general one.
  // VisualizzaNotificaClick uses the same range to pick a style sheet.
  etichettaFileNot_->setText(tipo >= 1 && tipo <= 10
                                 ? QStringLiteral("File \"") + esito_->itemText(tipo) + QLatin1Char('"')
                                 : QStringLiteral("File Notifica ..."));
  CaricaInfoRtf(info_, true, kBaseInfo, 401 + std::max(0, notifiche_->currentColumn()));
}

// Writes the strip back to its row, except the number, which the strip only displays. The type is
// always stored as a number, so a cell that was empty becomes "0". The bounds check keeps the
// titles from being overwritten.
void TFormConXml::MemorizzaRigaNotifica() {
  const int r = rigaNotifica_;
  if (r <= 0 || r >= notifiche_->rowCount()) return;
  notifiche_->ImpostaCella(ColData, r, dataNot_->text());
  notifiche_->ImpostaCella(ColEsito, r, QString::number(esito_->currentIndex()));
  notifiche_->ImpostaCella(ColFile, r, fileNot_->text());
  notifiche_->ImpostaCella(ColAnnotazioni, r, annotazioni_->text());
  AdattaTutteColonne(*notifiche_);
}

// Sets each panel's height from its check box and gives the scrolled content their sum, so that
// the area scrolls instead of squeezing the panels. Needed after any change to the check boxes or
// to the visibility of a panel.
void TFormConXml::ImpostaPannelliFasi() {
  const bool ingrandita = ZoomFormAttivo();
  int totale = 0;
  for (int i = 0; i < 5; ++i) {
    const bool spuntata = fase_[i]->isChecked();
    // Done before sizeHint is read, because a hidden group takes no space in the panel's layout
    // and the hint would come out too small.
    gruppo_[i]->setVisible(spuntata);
    int h = AltezzaPannelloFase(i + 1, spuntata, ingrandita);
    // A panel never cuts its own fields: with larger fonts it takes what they need.
    if (spuntata) h = std::max(h, pannelli_[i]->sizeHint().height());
    // isHidden is true only for panels hidden explicitly, as phases 3 and 4 are for a document
    // that is not an e-invoice. isVisible would not do: it is false for every panel until the
    // window itself is shown.
    if (pannelli_[i]->isHidden()) h = 0;
    pannelli_[i]->setFixedHeight(std::max(h, 0));
    totale += h;
  }
  if (QWidget* c = area_->widget()) c->setMinimumHeight(totale + gruppoCartella_->sizeHint().height() + 30);
}

// Copying needs both date and file in the window; pasting needs both in the clipboard. A
// half-filled pair hides the button.
void TFormConXml::AggiornaCopiaIncolla() {
  copia5_->setVisible(!TestoVuoto(data5_->text()) && !TestoVuoto(file5_->text()));
  incolla5_->setVisible(!TestoVuoto(AppuntiDataFase5) && !TestoVuoto(AppuntiFileFase5));
}

// The result starts as the present text, so the field keeps its value if the calculator leaves it
// untouched.
void TFormConXml::ScegliData(QLineEdit* campo) {
  QString risultato = campo->text();
  CalcolaDate(campo->text(), false, true, risultato);
  campo->setText(risultato);
}

// Writes only a text that differs, since setText would otherwise move the cursor and clear the
// undo history for nothing.
void TFormConXml::ControllaData(QLineEdit* campo) {
  const QString t = ControllaDataSePiena(campo->text());
  if (t != campo->text()) campo->setText(t);
}

// For display only: the file handlers take the folder from CartellaAnnoXml, never from this field,
// which may carry the error prefix.
void TFormConXml::CaricaPercorsoAnno() {
  cartella_->setText(QFileInfo(CartellaAnnoXml).isDir()
                         ? CartellaAnnoXml
                         : QStringLiteral("> > > Errore < < < ") + CartellaAnnoXml);
}

// The controls go to FasiDocCorrente first; without that step, copying the record back would
// replace edits not yet saved with older values.
void TFormConXml::AggiornaFase1Click() {
  FasiDocCorrente = DatiFinestra();
  CompilaFase1DaDocumento(doc_);
  ImpostaDatiFinestra(FasiDocCorrente);
  ImpostaPannelliFasi();
}

// The document kind decides both the source folder and the filter: XML for an e-invoice, PDF
// otherwise. If nothing is chosen the field keeps its name.
void TFormConXml::ScegliFile1Click() {
  const bool fe = doc_.Testata.REC.FatturaPaOk;
  bool scelto = false;
  int tipo = 0;
  const QString nome = ScegliECopiaFileAnno(
      QStringLiteral("File"), file1_->text(), fe ? CartellaFattureElettroniche() : CartellaDocumentiPdf(),
      fe ? QStringLiteral("File Xml|*.xml|Tutti *.*|*.*") : QStringLiteral("File Pdf|*.pdf|Tutti *.*|*.*"),
      true, QString(), false, scelto, tipo);
  if (scelto) file1_->setText(nome);
}

// An e-invoice is XML and is shown through a style sheet; other documents are opened as ordinary
// files. A blank name does nothing.
void TFormConXml::Visualizza1Click() {
  const QString p = InCartellaAnnoFasi(file1_->text());
  if (p.isEmpty()) return;
  if (doc_.Testata.REC.FatturaPaOk)
    MostraXmlConFoglioStile(p, AnteprimaTabellareFeOk);
  else
    ApriFileSistema(p);
}

// ScegliFileFirmato receives only the document kind and no file name, so the window's values are
// put in FasiDocCorrente beforehand.
void TFormConXml::ScegliFile2Click() {
  FasiDocCorrente = DatiFinestra();
  bool scelto = false;
  const QString nome = ScegliFileFirmato(doc_.Testata.REC.FatturaPaOk, scelto);
  if (scelto) file2_->setText(nome);
}

void TFormConXml::Visualizza2Click() {
  const QString p = InCartellaAnnoFasi(file2_->text());
  if (!p.isEmpty()) VisualizzaFileFattura(p);
}

// The filter is a list of label and pattern pairs separated by bars. With b equal to ABC_01 it
// opens with the patterns ABC_01*.Xml and ABC_01*.*, which narrow the choice to names beginning
// like the invoice; without a phase 1 file only the general entries remain.
void TFormConXml::ScegliFileNotificaClick() {
  const QString b = NomeFileNudo(file1_->text().trimmed());
  QString filtro;
  if (!b.isEmpty())
    filtro = QStringLiteral("FatturaPA.Xml|") + b + QStringLiteral("*.Xml|FatturaPA.*|") + b + QStringLiteral("*.*|");
  filtro += QStringLiteral("File Xml|*.xml|Tutti *.*|*.*|File p7m|*.p7m|File pdf|*.pdf");
  bool scelto = false;
  // Goes in as the type now selected and may come back different, hence the clamp before it
  // becomes a combo box index.
  int tipo = esito_->currentIndex();
  const QString nome = ScegliECopiaFileAnno(etichettaFileNot_->text(), fileNot_->text(), CartellaFattureElettroniche(),
                                            filtro, true, QString(), true, scelto, tipo);
  if (!scelto) return;
  fileNot_->setText(nome);
  esito_->setCurrentIndex(std::clamp(tipo, 0, esito_->count() - 1));
  // The order matters: showing the row first would reload the old file name from the table over
  // the new one. Showing it afterwards updates the label and fills a blank annotation.
  MemorizzaRigaNotifica();
  MostraRigaNotifica(rigaNotifica_);
}

void TFormConXml::VisualizzaNotificaClick() {
  const QString file = fileNot_->text();
  if (TestoVuoto(file)) return;
  const int tipo = esito_->currentIndex();
  const QString p = InCartellaAnnoFasi(file);
  if (tipo >= 1 && tipo <= 10)
    VisualizzaXmlConFoglioStile(p, PercorsoHelp(FoglioStileNotifica(tipo)), QString(), false, true);
  else
    ApriFileSistema(p);
}

// The old row count is the index of the new row: titles plus two notices make 3, so the new row is
// 3. All the rows are renumbered from 1, replacing whatever numbers they held.
void TFormConXml::AggiungiRigaClick() {
  const int riga = notifiche_->rowCount();
  notifiche_->setRowCount(riga + 1);
  for (int r = 1; r <= riga; ++r) notifiche_->ImpostaCella(ColN, r, QString::number(r));
  MostraRigaNotifica(riga);
}

// Blanks the cells, number included, but keeps the row, so DatiFinestra still returns it as an
// empty entry and the rows below do not move.
void TFormConXml::CancellaRigaClick() {
  const int r = rigaNotifica_;
  if (r <= 0 || r >= notifiche_->rowCount()) return;
  for (int c = 0; c < ColonneNotifiche; ++c) notifiche_->ImpostaCella(c, r, QString());
  MostraRigaNotifica(r);
}

// The search works on FasiDocCorrente, so the controls are copied there first. The record goes
// back to the window only when the search returns true.
void TFormConXml::CercaNotificheClick() {
  FasiDocCorrente = DatiFinestra();
  if (CercaNotificheDoc(doc_)) {
    ImpostaDatiFinestra(FasiDocCorrente);
    ImpostaPannelliFasi();
    MostraRigaNotifica(rigaNotifica_);
  }
}

// The table window starts from the present text. Its choice arrives through setText, which does
// not end editing, so the row is stored here.
void TFormConXml::AnnotazioneDoppioClic() {
  QString risultato = annotazioni_->text();
  ScegliDaTabella(QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni"), QStringLiteral("Tab405.tab"),
                  risultato, -1, true, true, false, annotazioni_->text());
  annotazioni_->setText(risultato);
  MemorizzaRigaNotifica();
}

// The chosen name comes back in the global record, and only that field is copied, leaving the
// other controls as they are.
void TFormConXml::ScegliFile5Click() {
  FasiDocCorrente = DatiFinestra();
  if (ScegliFileFase5(CartellaFattureElettroniche())) file5_->setText(FasiDocCorrente.fileFase5);
}

void TFormConXml::Visualizza5Click() { ApriFileSistema(InCartellaAnnoFasi(file5_->text())); }

// Runs the window for one document and returns true only if the record was written. The flags are
// reset first because the window object is reused: a salva_ left from the last document would save
// this one unasked.
bool TFormConXml::Esegui(const Documento& doc) {
  doc_ = doc;
  salva_ = false;
  chiudendo_ = false;
  // The default channel, limited to the list and stored back.
  CanaleTrasmissioneFe = CanalePredefinitoFasi(CanaleTrasmissioneFe, InvioSdiPortaleOk, canale_->count());
  percorso_ = CaricaFasiDoc(doc_);
  fatturaElettronica_ = doc_.Testata.REC.FatturaPaOk;
  // Transmission and notices apply to e-invoices only. Their flags are cleared as well as their
  // panels hidden, since DatiFinestra reads the check boxes even when they are not visible.
  if (!fatturaElettronica_) {
    FasiDocCorrente.fase3 = false;
    FasiDocCorrente.fase4 = false;
  }
  pannelli_[2]->setVisible(fatturaElettronica_);
  pannelli_[3]->setVisible(fatturaElettronica_);
  ImpostaDatiFinestra(FasiDocCorrente);
  // A negative channel means none was recorded. The default is chosen before the snapshot, so it
  // does not count as a change by the user.
  if (FasiDocCorrente.canale < 0) canale_->setCurrentIndex(CanaleTrasmissioneFe);
  CaricaPercorsoAnno();
  ImpostaPannelliFasi();
  rigaNotifica_ = 1;
  MostraRigaNotifica(1);
  // Taken after all the adjustments made on opening, such as row numbers, default channel and
  // first annotation; an earlier snapshot would make done() ask about changes nobody made.
  immagine_ = DatiFinestra();
  // With automatic filing on, notices found now are written at once, before the window appears, so
  // closing without saving does not undo them. The snapshot is then renewed to match what was
  // written.
  if (ArchiviaNotifichePecOk && fatturaElettronica_) {
    FasiDocCorrente = immagine_;
    if (CercaNotificheDoc(doc_)) {
      ScriviFasiDocXml(percorso_);
      ImpostaDatiFinestra(FasiDocCorrente);
      ImpostaPannelliFasi();
      MostraRigaNotifica(1);
      immagine_ = DatiFinestra();
    }
  }
  platform::MostraModale(*this);
  QString caption;
  PrefissoCaption(kCaption, caption);
  setWindowTitle(caption);
  // salva_ comes from the save button or from the answer given in done(); the dialog's own result
  // code is not looked at. A failed write turns it back to false, so the caller sees that nothing
  // was saved.
  if (salva_) {
    FasiDocCorrente = DatiFinestra();
    if (!fatturaElettronica_) {
      FasiDocCorrente.fase3 = false;
      FasiDocCorrente.fase4 = false;
    }
    if (!ScriviFasiDocXml(percorso_)) salva_ = false;
  }
  return salva_;
}

// Both accept() and reject() end here, so this one check covers the ways of closing. It asks only
// if the close was not already decided, the save button has not been hidden and the controls
// differ from immagine_. Answer 1 saves, 2 closes without saving, and anything else returns before
// the base call, which keeps the window open.
void TFormConXml::done(int esito) {
  if (!chiudendo_ && salvaBtn_->isVisibleTo(this) && !(DatiFinestra() == immagine_)) {
    switch (ChiediSalvaModifiche()) {
      case 1:
        salva_ = true;
        break;
      case 2:
        break;
      default:
        return;  // "Annulla": the window stays open
    }
  }
  chiudendo_ = true;
  FinestraModale::done(esito);
}

// Creates the window on first use, without a parent, and reuses it afterwards; its return value is
// that of Esegui, true when the record was saved.
bool ApriDatiEmissioneXml(const Documento& doc) {
  if (FormConXml == nullptr) FormConXml = new TFormConXml;
  return FormConXml->Esegui(doc);
}

}  // namespace qo
