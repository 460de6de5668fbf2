/*
 * Shows and edits the acquisition record of one purchase document in a modal window. Esegui loads
 * the record into the controls, keeps an image of them for comparison, runs the window and writes
 * the record back only if salvato_ was set meanwhile. CompilaDati and LeggiDati carry the values
 * between record and controls, while AggiornaPannelli derives from the controls what is visible.
 * The same window object serves one document after another, so Esegui must reset its state on each
 * call.
 */
#include "einvoice/import/received_invoice_window.h"
#include "foundation/files/paths.h"

#include "documents/store/document.h"
#include "einvoice/data/phase_record.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>

namespace qo {

using platform::CreaControllo;

// Validation date and file name held by the Copia button for Incolla. They live outside the
// window's fields, so they outlast the change of document and one validation can be entered on
// several records.
QString MemoriaValidazioneData;
QString MemoriaValidazioneFile;

namespace {
const QString BaseInfoAcq = QStringLiteral("FormAcqXml");
}  // namespace

// With both texts empty, Incolla is hidden at the next AggiornaPannelli.
void AzzeraStatoFinestraAcquisti() {
  MemoriaValidazioneData.clear();
  MemoriaValidazioneFile.clear();
}

// Creates the controls group by group, then the layouts, and connects the signals at the end. The
// closing AggiornaPannelli is needed because no signal has fired yet: the phase boxes start
// unchecked, so their groups must be hidden.
TFormAcqXml::TFormAcqXml(QWidget* parent)
    : FinestraModale(parent, "FormAcqXml", QStringLiteral("Dati relativi all’emissione e archiviazione del documento")) {
  MantieniGeometria();
  auto campo = [this](QWidget* g, const char* nome) { return CreaControllo<QLineEdit>(g, nome); };
  auto etichetta = [](QWidget* g, const char* nome, const char* testo) {
    return CreaControllo<QLabel>(g, nome, QString::fromUtf8(testo));
  };
  CheckBox_Fs1 = CreaControllo<QCheckBox>(this, "CheckBox_Fs1", QStringLiteral("Fase 1 - Registrazione documento di Acquisto Elettronico"));
  GroupBox_Fs1 = CreaControllo<QWidget>(this, "GroupBox_Fs1");
  Ed_Fs1_Progr = campo(GroupBox_Fs1, "Ed_Fs1_Progr");
  Ed_Fs1_Numr = campo(GroupBox_Fs1, "Ed_Fs1_Numr");
  Ed_Fs1_Data = campo(GroupBox_Fs1, "Ed_Fs1_Data");
  Ed_Fs1_RagSoc = campo(GroupBox_Fs1, "Ed_Fs1_RagSoc");
  Button_Agg1 = CreaControllo<QPushButton>(GroupBox_Fs1, "Button_Agg1", QStringLiteral("Aggiorna"));
  platform::LayoutFinestra(GroupBox_Fs1,
                           {platform::LayoutRiga({etichetta(GroupBox_Fs1, "Label_Fs1_Progr", "Protocollo"), Ed_Fs1_Progr,
                                                  etichetta(GroupBox_Fs1, "Label_Fs1_Numr", "Numero doc."), Ed_Fs1_Numr,
                                                  etichetta(GroupBox_Fs1, "Label_Fs1_Data", "Data"), Ed_Fs1_Data, Button_Agg1}),
                            platform::LayoutRiga({etichetta(GroupBox_Fs1, "Label_Fs1_RagSoc", "Fornitore"), Ed_Fs1_RagSoc})});

  CheckBox_Fs2 = CreaControllo<QCheckBox>(this, "CheckBox_Fs2", QStringLiteral("Fase 2 - Acquisizione del documento Elettronico"));
  GroupBox_Fs2 = CreaControllo<QWidget>(this, "GroupBox_Fs2");
  Ed_Fs2_File = campo(GroupBox_Fs2, "Ed_Fs2_File");
  CheckBox_Xml = CreaControllo<QCheckBox>(GroupBox_Fs2, "CheckBox_Xml", QStringLiteral("file XML/P7M"));
  Button_Sel2 = CreaControllo<QPushButton>(GroupBox_Fs2, "Button_Sel2", QStringLiteral("..."));
  Button_Vis2 = CreaControllo<QPushButton>(GroupBox_Fs2, "Button_Vis2", QStringLiteral("Visualizza"));
  platform::LayoutFinestra(GroupBox_Fs2,
                           {etichetta(GroupBox_Fs2, "Label_Fs2_File", "File documento Elettronico di acquisto"),
                            platform::LayoutRiga({Ed_Fs2_File, Button_Sel2, Button_Vis2, CheckBox_Xml})});

  CheckBox_Fs5 = CreaControllo<QCheckBox>(this, "CheckBox_Fs5", QStringLiteral("Fase 3 - Validazione temporale dei documenti  (conservazione)"));
  GroupBox_Fs5 = CreaControllo<QWidget>(this, "GroupBox_Fs5");
  Ed_Fs5_File = campo(GroupBox_Fs5, "Ed_Fs5_File");
  Ed_Fs5_Data = campo(GroupBox_Fs5, "Ed_Fs5_Data");
  Button_Sel5 = CreaControllo<QPushButton>(GroupBox_Fs5, "Button_Sel5", QStringLiteral("..."));
  Button_Vis5 = CreaControllo<QPushButton>(GroupBox_Fs5, "Button_Vis5", QStringLiteral("Visualizza"));
  Button_Copia5 = CreaControllo<QPushButton>(GroupBox_Fs5, "Button_Copia5", QStringLiteral("Copia"));
  Button_Incolla5 = CreaControllo<QPushButton>(GroupBox_Fs5, "Button_Incolla5", QStringLiteral("Incolla"));
  platform::LayoutFinestra(GroupBox_Fs5,
                           {etichetta(GroupBox_Fs5, "Label_Fs5_File", "File contenente la validazione temporale"),
                            platform::LayoutRiga({Ed_Fs5_File, Button_Sel5, Button_Vis5}),
                            platform::LayoutRiga({etichetta(GroupBox_Fs5, "Label_Fs5_Data", "Validato in data"), Ed_Fs5_Data,
                                                  Button_Copia5, Button_Incolla5, platform::Elastico{}})});

  Ed_Dir_Att = CreaControllo<QLineEdit>(this, "Ed_Dir_Att");
  Ed_Dir_Att->setReadOnly(true);
  Button_Cartella = CreaControllo<QPushButton>(this, "Button_Cartella", QStringLiteral("Cartella"));
  Button_Help = CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help"));
  Button_Salva = CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("Salva"));
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Chiudi"));
  RichEdit_Info = CreaControllo<QTextEdit>(this, "RichEdit_Info");
  RichEdit_Info->setReadOnly(true);
  RichEdit_Info->setMaximumHeight(70);
  platform::LayoutFinestra(
      this, {CheckBox_Fs1, GroupBox_Fs1, CheckBox_Fs2, GroupBox_Fs2, CheckBox_Fs5, GroupBox_Fs5,
             CreaControllo<QLabel>(this, "Label_Dir_Att",
                                   QStringLiteral("Cartella attiva per l’archiviazione dei Dati relativi alla Conservazione dei Documenti")),
             platform::LayoutRiga({Ed_Dir_Att, Button_Cartella}), platform::Elastico{}, RichEdit_Info,
             platform::RigaPulsanti({Button_Help, Button_Salva, Button_Chiudi})});
  // The fields' tags: the information text each one shows under the mouse.
  const std::pair<QWidget*, int> etichette[] = {
      {CheckBox_Fs1, 10}, {Ed_Fs1_Progr, 11}, {Ed_Fs1_Numr, 12}, {Ed_Fs1_Data, 13}, {Ed_Fs1_RagSoc, 14},
      {CheckBox_Fs2, 20}, {Ed_Fs2_File, 21},  {CheckBox_Xml, 22}, {CheckBox_Fs5, 30}, {Ed_Fs5_File, 31},
      {Ed_Fs5_Data, 32},  {Ed_Dir_Att, 40}};
  // The tag is kept as a dynamic property on the control, where eventFilter finds it when the
  // mouse enters and uses it as the number of the text to load.
  for (const auto& [w, tag] : etichette) {
    w->setProperty("tag", tag);
    w->installEventFilter(this);
  }
  // A QTextEdit receives its mouse events on the viewport, so the double click is seen only by a
  // filter installed there.
  RichEdit_Info->viewport()->installEventFilter(this);

  // toggled also fires on setChecked from code, so the groups follow both the user and
  // CompilaDati.
  for (QCheckBox* c : {CheckBox_Fs1, CheckBox_Fs2, CheckBox_Fs5})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaPannelli(); });
  // The Copia button depends on both these texts, so a change in either must refresh it.
  for (QLineEdit* e : {Ed_Fs5_File, Ed_Fs5_Data})
    connect(e, &QLineEdit::textChanged, this, [this] { AggiornaPannelli(); });
  // Passes through a whole record so that phases 2 and 3 keep what is in the controls, saved or
  // not; only the phase 1 values are taken again from the document.
  connect(Button_Agg1, &QPushButton::clicked, this, [this] {
    RecDatiAcqXml r = LeggiDati();
    CompilaFase1Acq(doc_, r);
    CompilaDati(r);
  });
  connect(Button_Sel2, &QPushButton::clicked, this, [this] {
    const QString nome = ScegliECopia(QStringLiteral("File documento Elettronico di acquisto"),
                                      doc_.Testata.REC.FatturaPaOk ? CartellaFattureElettroniche() : CartellaDocumentiPdf());
    // An empty name means that the choice was cancelled, so the field and the box stay as they
    // were.
    if (nome.isEmpty()) return;
    Ed_Fs2_File->setText(nome);
    // Set when the name contains XML anywhere, in either case: "doc.xml.p7m" checks the box,
    // "doc.pdf" clears it. The user can still change it.
    CheckBox_Xml->setChecked(nome.toUpper().contains(QLatin1String("XML")));
  });
  connect(Button_Vis2, &QPushButton::clicked, this, [this] {
    // With an empty field the path would be the year folder, so nothing is opened.
    if (!Ed_Fs2_File->text().trimmed().isEmpty())
      platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(cartellaAnno_ + QLatin1Char('/') + Ed_Fs2_File->text().trimmed()));
  });
  // The result is not needed here: ScegliValidazioneAcq puts the name into Ed_Fs5_File itself once
  // the file is copied.
  connect(Button_Sel5, &QPushButton::clicked, this,
          [this] { ScegliValidazioneAcq(CartellaFattureElettroniche(), doc_.Anno); });
  connect(Button_Vis5, &QPushButton::clicked, this, [this] {
    if (!Ed_Fs5_File->text().trimmed().isEmpty())
      platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(cartellaAnno_ + QLatin1Char('/') + Ed_Fs5_File->text().trimmed()));
  });
  connect(Button_Copia5, &QPushButton::clicked, this, [this] {
    MemoriaValidazioneData = Ed_Fs5_Data->text().trimmed();
    MemoriaValidazioneFile = Ed_Fs5_File->text().trimmed();
    // Copying changes no control, so no signal would make Incolla appear without this call.
    AggiornaPannelli();
  });
  // The two setText calls refresh the panels through textChanged. The phase 3 box is not touched.
  connect(Button_Incolla5, &QPushButton::clicked, this, [this] {
    Ed_Fs5_Data->setText(MemoriaValidazioneData);
    Ed_Fs5_File->setText(MemoriaValidazioneFile);
  });
  connect(Button_Cartella, &QPushButton::clicked, this,
          [this] { platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(cartellaAnno_)); });
  connect(Button_Help, &QPushButton::clicked, this, [] { ApriHelp(QStringLiteral("vendite\\archiviazione_fatture_pa.html")); });
  connect(Button_Salva, &QPushButton::clicked, this, [this] {
    // Both flags must be set before accept(), which ends in done(): there chiudiSenzaDomanda_
    // suppresses the question about changes, and Esegui later reads salvato_ to decide on writing.
    salvato_ = true;
    chiudiSenzaDomanda_ = true;
    accept();
  });
  // reject also ends in done(), which asks first when something was changed.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  AggiornaPannelli();
}

void TFormAcqXml::CompilaDati(const RecDatiAcqXml& r) {
  CheckBox_Fs1->setChecked(r.Fase1);
  Ed_Fs1_Progr->setText(r.Protocollo);
  Ed_Fs1_Numr->setText(r.Numero);
  Ed_Fs1_Data->setText(r.Data);
  Ed_Fs1_RagSoc->setText(r.Fornitore);
  CheckBox_Fs2->setChecked(r.Fase2);
  Ed_Fs2_File->setText(r.FileAcquisito);
  // Without FeConservazioneOk phase 3 counts as not done, both here and in LeggiDati.
  CheckBox_Fs5->setChecked(r.Fase3 && FeConservazioneOk);
  Ed_Fs5_File->setText(r.FileValidazione);
  Ed_Fs5_Data->setText(r.DataValidazione);
  CheckBox_Xml->setChecked(r.FileXml);
  // The signals fire only when a value really changes. This call covers a record equal to the one
  // shown before, when FeConservazioneOk or the copied validation may have changed since.
  AggiornaPannelli();
}

// Texts are returned as typed; they are trimmed and cleaned only when RigheDatiAcqXml builds the
// lines. An added space therefore counts as a change in done().
RecDatiAcqXml TFormAcqXml::LeggiDati() const {
  RecDatiAcqXml r;
  r.Fase1 = CheckBox_Fs1->isChecked();
  r.Protocollo = Ed_Fs1_Progr->text();
  r.Numero = Ed_Fs1_Numr->text();
  r.Data = Ed_Fs1_Data->text();
  r.Fornitore = Ed_Fs1_RagSoc->text();
  r.Fase2 = CheckBox_Fs2->isChecked();
  r.FileAcquisito = Ed_Fs2_File->text();
  r.Fase3 = CheckBox_Fs5->isChecked() && FeConservazioneOk;
  r.FileValidazione = Ed_Fs5_File->text();
  r.DataValidazione = Ed_Fs5_Data->text();
  r.FileXml = CheckBox_Xml->isChecked();
  return r;
}

// Sets every visibility again from the current state, so it can be called at any time and in any
// order. Copia needs both date and file in the fields, Incolla needs both in the memory, so half a
// validation is never offered.
void TFormAcqXml::AggiornaPannelli() {
  GroupBox_Fs1->setVisible(CheckBox_Fs1->isChecked());
  GroupBox_Fs2->setVisible(CheckBox_Fs2->isChecked());
  CheckBox_Fs5->setVisible(FeConservazioneOk);
  GroupBox_Fs5->setVisible(FeConservazioneOk && CheckBox_Fs5->isChecked());
  Button_Copia5->setVisible(!Ed_Fs5_Data->text().trimmed().isEmpty() && !Ed_Fs5_File->text().trimmed().isEmpty());
  Button_Incolla5->setVisible(!MemoriaValidazioneData.isEmpty() && !MemoriaValidazioneFile.isEmpty());
}

// Copies the chosen file under its own name into the year folder. The bare name is enough for the
// caller, since the view buttons join it to cartellaAnno_ again.
QString TFormAcqXml::ScegliECopia(const QString& titolo, const QString& cartella) {
  const QString scelto = platform::Porta().ScegliFileDaAprire(titolo, cartella, QStringLiteral("Tutti i file (*)"));
  if (scelto.isEmpty()) return QString();
  const QString nome = QFileInfo(scelto).fileName();
  QByteArray dati;
  QString motivo;
  if (!platform::LeggiFileIntero(scelto, dati) ||
      !platform::SalvaFileIntero(cartellaAnno_ + QLatin1Char('/') + nome, dati, &motivo))
    MostraErrore(QStringLiteral("Impossibile copiare il file ") + scelto + QStringLiteral(" in ") + cartellaAnno_);
  return nome;
}

bool TFormAcqXml::Esegui(const Documento& doc) {
  // A copy is kept because the Aggiorna and file buttons use the document while the window is
  // open.
  doc_ = doc;
  salvato_ = false;
  chiudiSenzaDomanda_ = false;
  record_ = PreparaDatiAcqXml(doc);
  cartellaAnno_ = CartellaAnnoFE(doc.Anno);
  Ed_Dir_Att->setText(record_.isEmpty() ? QStringLiteral("> > > Errore < < < ") + cartellaAnno_ : cartellaAnno_);
  RecDatiAcqXml r;
  if (!record_.isEmpty()) LeggiDatiAcqXml(record_, r);
  // A record that already has a registration number keeps its phase 1 as saved, even if the
  // document has changed since; Aggiorna brings it up to date on request.
  if (r.Protocollo.isEmpty()) CompilaFase1Acq(doc, r);
  if (!FeConservazioneOk) r.Fase3 = false;
  CompilaDati(r);
  // Read back from the controls and not copied from r, so that done() compares like with like.
  // Phase 1 values just filled in from the document are part of the image: closing without edits
  // asks nothing and writes nothing.
  immagine_ = LeggiDati();
  setWindowTitle(QStringLiteral("Dati relativi all’emissione e archiviazione del documento"));
  platform::MostraModale(*this);
  // True only when the user chose to save and the write succeeded. With an empty record_ the
  // folder could not be created, and there is no path to write to.
  if (salvato_ && !record_.isEmpty()) return ScriviDatiAcqXml(record_, LeggiDati());
  return false;
}

bool TFormAcqXml::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::Enter) {
    // The Enter event is not consumed, so the control still gets its normal handling from the base
    // class.
    if (auto* w = qobject_cast<QWidget*>(oggetto); w && w->property("tag").isValid())
      CaricaInfoRtf(RichEdit_Info, true, BaseInfoAcq, w->property("tag").toInt());
  } else if (evento->type() == QEvent::MouseButtonDblClick && oggetto == RichEdit_Info->viewport()) {
    // The manual, and the window's general information text.
    ApriHelp(QString());
    CaricaInfoRtf(RichEdit_Info, true, BaseInfoAcq, 100);
    // Consumes the double click, so the text box does not also select the word under the mouse.
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Salva, Chiudi and the window's own close all pass through here. The question is asked only if
// the window is visible, the controls differ from immagine_ and Salva was not pressed. Answer 0
// returns without closing, 1 closes and saves, any other closes and drops the changes.
void TFormAcqXml::done(int esito) {
  if (!chiudiSenzaDomanda_ && isVisible() && LeggiDati() != immagine_) {
    const int risposta = ChiediSalvaModifiche();
    if (risposta == 0) return;
    salvato_ = risposta == 1;
  }
  chiudiSenzaDomanda_ = false;
  FinestraModale::done(esito);
}

// The window is created at the first use and then kept, so later calls find the same object with
// its old contents until Esegui fills it again.
bool ApriDatiAcquistoXml(const Documento& doc) {
  if (FormAcqXml == nullptr) FormAcqXml = new TFormAcqXml;
  return FormAcqXml->Esegui(doc);
}

// Works with or without the window. The file is copied into the folder of the given year, and the
// result is true only when the copy was made.
bool ScegliValidazioneAcq(const QString& cartellaIniziale, int anno) {
  const QString scelto = platform::Porta().ScegliFileDaAprire(QStringLiteral("File contenente la validazione temporale"),
                                                    cartellaIniziale, QStringLiteral("*"));
  if (scelto.isEmpty()) return false;
  const QString cartella = CartellaAnnoFE(anno);
  QDir().mkpath(cartella);
  QByteArray dati;
  QString motivo;
  const QString nome = QFileInfo(scelto).fileName();
  if (!platform::LeggiFileIntero(scelto, dati) || !platform::SalvaFileIntero(cartella + QLatin1Char('/') + nome, dati, &motivo)) {
    MostraErrore(QStringLiteral("Impossibile copiare il file ") + scelto + QStringLiteral(" in ") + cartella);
    return false;
  }
  // Reached only after a successful copy, so the field never gets the name of a file that failed
  // to arrive here. If the window exists but is closed, the next Esegui replaces this text.
  if (FormAcqXml != nullptr) FormAcqXml->Ed_Fs5_File->setText(nome);
  return true;
}

}  // namespace qo
