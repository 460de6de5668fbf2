/*
 * Shows and edits the export settings, and creates, views, deletes and mails the file of the
 * document selected in the window. RiempiPagina copies the global settings into the controls, and
 * only SalvaParametriFilconad copies them back, so an edit has no effect on an export until it is
 * saved. CheckBox1 holds the editing state: AbilitaParametriFilconad shows or hides the controls
 * by it and then calls AggiornaPaginaFilconad, which sets the texts and looks for the file on
 * disk. The window is reached through callbacks such as DatiFinestra, which the methods test
 * before calling.
 */
#include "document_output/filconad_page.h"

#include "document_output/filconad_list.h"
#include "document_output/filconad_output.h"
#include "document_output/filconad_settings.h"
#include "documents/store/document_io.h"
#include "documents/store/files/document_lookups.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/dialogs/folder_choice.h"
#include "foundation/windows/logs/log_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "office/mail/mail_window.h"
#include "platform/file_io.h"
#include "platform/window_helpers.h"
#include "printing/exchange_services.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

// With several supplier codes the layout comes from each document, so a chosen type 9 is named
// with both words here.
QString PrimaParolaFilconad(int tipo, bool piuCodici) {
  if (tipo != 9) return QStringLiteral("Filconad");
  return piuCodici ? QStringLiteral("Filconad/Euritmo") : QStringLiteral("Euritmo");
}

// The short form for buttons: only type 9 with a single code gives "Euritmo", every other case
// "Filconad".
QString SecondaParolaFilconad(int tipo, bool piuCodici) {
  if (tipo != 9) return QStringLiteral("Filconad");
  return piuCodici ? QStringLiteral("Filconad") : QStringLiteral("Euritmo");
}

// Takes the digits before the first blank: "101  Alfa" gives 101. A text that does not start with
// a number gives 0, the same as the undefined entry.
int TipoDellaVoce(const QString& voce) {
  bool ok = false;
  const int n = voce.trimmed().section(QLatin1Char(' '), 0, 0).toInt(&ok);
  return ok ? n : 0;
}

// Type 102 is looked for at index 13 (102 - 89), after the twelve built-in entries and 101. A type
// from 12 to 100, a negative one or one past the end gives -1.
int IndiceTipoTracciato(const QStringList& voci, int tipo) {
  const int indice = tipo > 100 ? tipo - 89 : tipo;
  if (tipo < 0 || (tipo > 11 && tipo <= 100) || indice >= voci.size()) return -1;
  // The entry found must itself begin with the type, so a list in another order gives -1 and not a
  // wrong layout.
  return TipoDellaVoce(voci.at(indice)) == tipo ? indice : -1;
}

PaginaFilconad::PaginaFilconad(QWidget* finestra) : QWidget(finestra) {
  setObjectName(QStringLiteral("TabSheet5"));
  // This group and Button_Fil2 are children of the window, not of the page: they stay usable while
  // another page shows, and the page's own layout below leaves them out.
  GroupBox_Fil = CreaControllo<QGroupBox>(finestra, "GroupBox_Fil", QString());
  Button_Fil1 =
      CreaControllo<QPushButton>(GroupBox_Fil, "Button_Fil1", QStringLiteral("Crea Filconad"));
  Button_EmailFil2 = CreaControllo<QPushButton>(GroupBox_Fil, "Button_EmailFil2",
                                                QStringLiteral("Email Filconad"));
  GroupBox_Fil->setLayout(LayoutRiga({Button_Fil1, Button_EmailFil2, Elastico{}}));
  Button_Fil2 = CreaControllo<QPushButton>(finestra, "Button_Fil2", QStringLiteral("Filconad"));
  Button_Fil3 = CreaControllo<QPushButton>(this, "Button_Fil3", QStringLiteral("Crea Filconad"));

  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Consenti la modifica dei parametri"));
  GroupBox_Par = CreaControllo<QGroupBox>(this, "GroupBox_Par", QString());
  Label_CodForn =
      CreaControllo<QLabel>(GroupBox_Par, "Label_CodForn", QStringLiteral("Codice Fornitore"));
  Edit2 = CreaControllo<QLineEdit>(GroupBox_Par, "Edit2");
  Edit2->setToolTip(QStringLiteral("Codice Fornitore assegnato dalla GDO "));
  Label10 = CreaControllo<QLabel>(GroupBox_Par, "Label10", QString());
  Edit3 = CreaControllo<QLineEdit>(GroupBox_Par, "Edit3");
  BitBtn_DirServer =
      CreaControllo<QPushButton>(GroupBox_Par, "BitBtn_DirServer", QStringLiteral("..."));
  JvXPButton9 = CreaControllo<QPushButton>(GroupBox_Par, "JvXPButton9", QStringLiteral("Scambio"));
  Label_Tipo =
      CreaControllo<QLabel>(GroupBox_Par, "Label_Tipo", QStringLiteral("Tipo tracciato record"));
  ComboBox2 = CreaControllo<QComboBox>(GroupBox_Par, "ComboBox2");
  Label15 = CreaControllo<QLabel>(GroupBox_Par, "Label15", QString());
  CheckBox2 = CreaControllo<QCheckBox>(GroupBox_Par, "CheckBox2", QString());
  CheckBox4 = CreaControllo<QCheckBox>(GroupBox_Par, "CheckBox4", QString());
  CheckBox_QtaVal = CreaControllo<QCheckBox>(
      GroupBox_Par, "CheckBox_QtaVal",
      QStringLiteral("Utilizza solo le righe valorizzate (Q.tà diversa da zero)"));
  CheckBox_PiuCod = CreaControllo<QCheckBox>(GroupBox_Par, "CheckBox_PiuCod",
                                             QStringLiteral("Gestire più Codici Fornitori"));
  Label13 = CreaControllo<QLabel>(GroupBox_Par, "Label13",
                                  QStringLiteral("Esportazione anche in Stampa "));
  CheckBox8d = CreaControllo<QCheckBox>(GroupBox_Par, "CheckBox8d", QStringLiteral("DdT"));
  CheckBox8o = CreaControllo<QCheckBox>(GroupBox_Par, "CheckBox8o", QStringLiteral("Ordini"));
  BitBtn7 = CreaControllo<QPushButton>(GroupBox_Par, "BitBtn7", QStringLiteral("Salva parametri"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Dati Euritmo (EDI)"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4",
                                       QStringLiteral("Tracciati Record Personalizzabili"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Storico"));
  Label12 = CreaControllo<QLabel>(this, "Label12", QString());
  BitBtn9 = CreaControllo<QPushButton>(this, "BitBtn9", QString());
  BitBtn10 = CreaControllo<QPushButton>(this, "BitBtn10", QString());
  Button_EmailFil1 = CreaControllo<QPushButton>(this, "Button_EmailFil1", QString());
  BitBtn11 = CreaControllo<QPushButton>(this, "BitBtn11", QStringLiteral("Apri Cartella"));
  BitBtn12 = CreaControllo<QPushButton>(this, "BitBtn12",
                                        QStringLiteral("Tracciati Record Personalizzabili"));

  GroupBox_Par->setLayout(LayoutColonna(
      {LayoutRiga({Label_CodForn, Edit2, Elastico{}}),
       LayoutRiga({Label10, Edit3, BitBtn_DirServer, JvXPButton9}),
       LayoutRiga({Label_Tipo, ComboBox2, Label15, Elastico{}}),
       LayoutRiga({CheckBox2, CheckBox4, Elastico{}}), LayoutRiga({CheckBox_QtaVal, Elastico{}}),
       LayoutRiga({CheckBox_PiuCod, Elastico{}}),
       LayoutRiga({Label13, CheckBox8d, CheckBox8o, Elastico{}, BitBtn7})}));
  platform::LayoutFinestra(this, {LayoutRiga({CheckBox1, Elastico{}, BitBtn1, BitBtn4, BitBtn6}),
                                  GroupBox_Par, LayoutRiga({Label12, Elastico{}}),
                                  LayoutRiga({BitBtn9, BitBtn10, Button_EmailFil1, BitBtn11,
                                              BitBtn12, Elastico{}, Button_Fil3}),
                                  Elastico{}});

  // The clicked signal comes only from the person, not from setChecked. Code that changes either
  // box must therefore call AbilitaParametriFilconad itself.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { AbilitaParametriFilconad(); });
  connect(CheckBox_PiuCod, &QCheckBox::clicked, this, [this] { AbilitaParametriFilconad(); });
  // Unlike clicked, this signal also fires when code changes the selection. Outside editing it
  // does nothing, and the methods that refill the list block it.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
    if (Modifica()) AggiornaPaginaFilconad();
  });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { SalvaParametriFilconad(); });
  // The group's button, the window's button and the page's button start the same creation, with
  // the same checks.
  for (QPushButton* b : {Button_Fil1, Button_Fil2, Button_Fil3})
    connect(b, &QPushButton::clicked, this, [this] { CreaFilconadDocumento(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { VisualizzaFilconad(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { AzzeraFilconad(); });
  connect(Button_EmailFil1, &QPushButton::clicked, this, [this] { EmailFilconad(); });
  connect(Button_EmailFil2, &QPushButton::clicked, this, [this] { EmailFilconad(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { ApriCartellaFilconad(); });
  connect(BitBtn_DirServer, &QPushButton::clicked, this, [this] { ScegliCartellaFilconad(); });
  // Only fills the field; the folder becomes the setting when the parameters are saved.
  connect(JvXPButton9, &QPushButton::clicked, this, [this] { Edit3->setText(CartellaScambio()); });
  connect(BitBtn1, &QPushButton::clicked, this, [] { ServiziScambioDati().ApriDatiMittenteEdi(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ApriTracciati(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { ApriTracciati(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { StoricoFilconad(); });
}

bool PaginaFilconad::Modifica() const {
  return CheckBox1->isChecked();
}

int PaginaFilconad::TipoScelto() const {
  // With nothing selected the type counts as 0, so callers that must tell the two apart look at
  // currentIndex themselves.
  return ComboBox2->currentIndex() < 0 ? 0 : TipoDellaVoce(ComboBox2->currentText());
}

QString PaginaFilconad::W1() const {
  return PrimaParolaFilconad(TipoScelto(), CheckBox_PiuCod->isChecked());
}

QString PaginaFilconad::W2() const {
  return SecondaParolaFilconad(TipoScelto(), CheckBox_PiuCod->isChecked());
}

QString PaginaFilconad::FileDocumento() const {
  // The name is worked out anew at each call, which may read the document to get its shown number.
  // It is empty when the window gave no callback.
  return DatiFinestra ? FileFilconadDocumento(DatiFinestra()) : QString();
}

void PaginaFilconad::RiempiPagina() {
  Edit2->setText(CodiceFornitoreGdo);
  Edit3->setText(UltimaCartellaUscitaDoc);
  // An empty field shows the folder in force as a grey hint, the same one ApriCartellaFilconad
  // opens when the field is blank.
  Edit3->setPlaceholderText(CartellaUscitaDocumenti());
  CheckBox2->setChecked(FilconadUnicoOk);
  CheckBox4->setChecked(EstensioneTxtFilconadOk);
  CheckBox_QtaVal->setChecked(SoloRigheValorizzateOk);
  CheckBox8d->setChecked(FilconadInDdtOk);
  CheckBox8o->setChecked(FilconadInOrdiniOk);
  CheckBox_PiuCod->setChecked(PiuCodiciFornitoreOk);
  // Each filling starts out of editing. setChecked sends no clicked signal, so the visibility is
  // put right by the call at the end.
  CheckBox1->setChecked(false);
  // Clearing and refilling change the current index several times; the block keeps the page from
  // refreshing on a half-filled list. It lasts to the end of the method.
  const QSignalBlocker blocco(ComboBox2);
  const QStringList voci = TipiTracciato();
  ComboBox2->clear();
  ComboBox2->addItems(voci);
  const int indice = IndiceTipoTracciato(voci, TipoTracciatoFilconad);
  // A saved type missing from the list, such as a customisable layout since removed, is reported,
  // and the box is left with no selection. The setting itself is not changed here.
  if (indice < 0)
    MostraErrore(QStringLiteral("Attenzione Tipo Tracciato Record Filconad non definito (Tipo = ") +
                 QString::number(TipoTracciatoFilconad) + QLatin1Char(')'));
  ComboBox2->setCurrentIndex(indice);
  AbilitaParametriFilconad();
}

// Three groups of controls follow two switches. The save button and the folder tools need editing
// on; the code and the layout type also need a single supplier code, since with several codes
// these come from the document; the remaining options need editing only.
void PaginaFilconad::AbilitaParametriFilconad() {
  const bool modifica = Modifica();
  const bool piu = CheckBox_PiuCod->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(BitBtn7), static_cast<QWidget*>(JvXPButton9),
                     static_cast<QWidget*>(BitBtn_DirServer), static_cast<QWidget*>(CheckBox2)})
    w->setVisible(modifica);
  // The group is disabled as a whole outside editing, so the folder field stays readable but
  // cannot be changed.
  GroupBox_Par->setEnabled(modifica);
  for (QWidget* w : {static_cast<QWidget*>(Label_CodForn), static_cast<QWidget*>(Edit2),
                     static_cast<QWidget*>(Label_Tipo), static_cast<QWidget*>(ComboBox2)})
    w->setVisible(modifica && !piu);
  for (QWidget* w : {static_cast<QWidget*>(CheckBox_PiuCod), static_cast<QWidget*>(CheckBox4),
                     static_cast<QWidget*>(CheckBox_QtaVal), static_cast<QWidget*>(Label13),
                     static_cast<QWidget*>(CheckBox8d), static_cast<QWidget*>(CheckBox8o)})
    w->setVisible(modifica);
  // Stands in for the hidden type box: it shows when editing is off and there is one code. It must
  // follow the loop that hides Edit2. isHidden tells the widget's own state, whereas isVisible
  // would be false as long as the page is not on show.
  Label15->setVisible(Edit2->isHidden() && !piu);
  Label15->setText(QStringLiteral("Tipo tracciato record: ") + ComboBox2->currentText());
  // Last, because the refresh below sets further visibilities from the same editing state.
  AggiornaPaginaFilconad();
}

// Can be called at any time, as it changes no setting and no file. It is needed after each change
// of the type, the codes, the editing state or the file on disk, because texts and buttons depend
// on all four.
void PaginaFilconad::AggiornaPaginaFilconad() {
  const bool modifica = Modifica();
  const QString file = FileDocumento();
  // The document's file is looked for on disk, not remembered, so a file deleted or created
  // elsewhere is noticed at the next refresh.
  const bool esiste = !file.isEmpty() && platform::EsisteFile(file);
  // View, delete and email make sense only for an existing file and outside editing. The label and
  // the other two buttons copy BitBtn9's own hidden flag, which is right even while the page is
  // not on show.
  BitBtn9->setVisible(!modifica && esiste);
  Label12->setVisible(!BitBtn9->isHidden());
  Label12->setText(QLatin1Char('"') + QFileInfo(file).fileName() + QStringLiteral("\"   Creato"));
  BitBtn10->setVisible(!BitBtn9->isHidden());
  Button_EmailFil1->setVisible(!BitBtn9->isHidden());
  BitBtn11->setVisible(!modifica);
  BitBtn1->setVisible(modifica);
  BitBtn4->setVisible(modifica);
  BitBtn6->setVisible(modifica);
  BitBtn12->setVisible(!modifica);

  // The words follow the controls, not the saved settings: choosing type 9 while editing renames
  // the buttons at once, before any save.
  const QString w1 = W1(), w2 = W2();
  const QString q1 = QLatin1Char('"') + w1 + QLatin1Char('"');
  setWindowTitle(QStringLiteral("Filconad/EDI"));
  setToolTip(QStringLiteral("Spuntare se si vogliono modificare i dati relativi al ") + w1);
  CheckBox1->setToolTip(toolTip());
  Label10->setText(QStringLiteral("Cartella dove memorizzare il file ") + w1);
  GroupBox_Par->setTitle(
      QStringLiteral(" Parametri relativi all’esportazione delle Fatture secondo il tracciato ") +
      w1 + QLatin1Char(' '));
  CheckBox2->setText(QStringLiteral("File \"") + w2 + QStringLiteral("\" unico per più Fatture"));
  CheckBox4->setText(QStringLiteral("Estensione ") + w1 + QStringLiteral(" in txt"));
  BitBtn7->setToolTip(QStringLiteral("Consente di salvare i parametri relativi al file ") + w1);
  Button_EmailFil1->setText(QStringLiteral("Email ") + w2);
  Button_EmailFil1->setToolTip(
      QStringLiteral("Consente di inviare una email con allegato il file ") + w2);
  Button_EmailFil2->setText(QStringLiteral("Email ") + w2);
  // Copied from the page's email button, so that one must get its tooltip first.
  Button_EmailFil2->setToolTip(Button_EmailFil1->toolTip());
  BitBtn9->setText(QStringLiteral("Visualizza ") + w2);
  BitBtn9->setToolTip(QStringLiteral("Visualizza il contenuto del file ") + w2);
  BitBtn11->setToolTip(QStringLiteral("Apre la cartella dove viene memorizzato il file ") + w2);
  Button_Fil1->setText(QStringLiteral("Crea ") + w2);
  Button_Fil3->setText(QStringLiteral("Crea ") + w2);
  Button_Fil2->setText(w2);
  CheckBox2->setToolTip(QStringLiteral("Indica se il file ") + q1);
  CheckBox4->setToolTip(QStringLiteral("Indica se creare il file ") + q1);
  CheckBox8o->setToolTip(QStringLiteral("Indica se visualizzare i tasti per l’esportazione in "
                                        "formato ") +
                         q1 + QStringLiteral(" anche nella finestra di Stampa dgli Ordini"));
  CheckBox8d->setToolTip(QStringLiteral("Indica se visualizzare i tasti per l’esportazione in "
                                        "formato ") +
                         q1 + QStringLiteral(" anche nella finestra di Stampa dei DdT"));
  BitBtn_DirServer->setToolTip(
      QStringLiteral("Consente di selezionare la cartella dove memorizzare il file ") + q1);
  JvXPButton9->setToolTip(CartellaScambio());

  QString hintCrea;
  // Reads the saved setting and not CheckBox2: what the next creation or deletion will do changes
  // only once the parameters are saved.
  if (FilconadUnicoOk) {
    BitBtn10->setText(QStringLiteral("Azzera ") + w2);
    BitBtn10->setToolTip(QStringLiteral("Azzera il file ") + w2);
    hintCrea = QStringLiteral("Aggiunge al file ") + w2 +
               QStringLiteral(" presente nell’apposita cartella il documento attivo");
  } else {
    BitBtn10->setText(QStringLiteral("Cancella ") + w2);
    BitBtn10->setToolTip(QStringLiteral("Cancella il singolo file ") + w2);
    hintCrea = QStringLiteral("Consente di creare il ") + w2 +
               QStringLiteral(" del documento attivo nell’apposita cartella");
  }
  for (QPushButton* b : {Button_Fil1, Button_Fil2, Button_Fil3}) b->setToolTip(hintCrea);
}

// The globals are set first and written to file afterwards, so after a failed write the new values
// still hold for this run.
bool PaginaFilconad::SalvaParametriFilconad() {
  CodiceFornitoreGdo = Edit2->text().trimmed();
  UltimaCartellaUscitaDoc = Edit3->text().trimmed();
  // With no selection the old type is kept. TipoScelto would give 0 here, and saving some other
  // option would then wipe a type that is merely missing from the list.
  if (ComboBox2->currentIndex() >= 0) TipoTracciatoFilconad = TipoScelto();
  FilconadUnicoOk = CheckBox2->isChecked();
  EstensioneTxtFilconadOk = CheckBox4->isChecked();
  SoloRigheValorizzateOk = CheckBox_QtaVal->isChecked();
  FilconadInDdtOk = CheckBox8d->isChecked();
  FilconadInOrdiniOk = CheckBox8o->isChecked();
  PiuCodiciFornitoreOk = CheckBox_PiuCod->isChecked();
  const bool salvati = SalvaParametriFilconadSuFile();
  Edit3->setPlaceholderText(CartellaUscitaDocumenti());
  // Done before the result is tested, because the globals have changed even if the write failed,
  // and with them perhaps the file's name and the delete button's text.
  AggiornaPaginaFilconad();
  // A save that failed was reported by the writer: no message of success.
  if (!salvati) return false;
  MostraTesto(QStringLiteral("I parametri Filconad/Euritmo sono stati salvati"));
  CheckBox1->setChecked(false);
  // Needed because setChecked does not send the clicked signal that would otherwise close the
  // editing state.
  AbilitaParametriFilconad();
  return true;
}

// Serves the three create buttons. The selection is read from the window at the click, so the file
// is always for the document selected at that moment.
void PaginaFilconad::CreaFilconadDocumento() {
  if (!DatiFinestra) return;
  const DatiUscitaDoc d = DatiFinestra();
  // The stop for a missing code applies only when the window says the page can be shown. The
  // person is then taken there with editing open, and nothing is created.
  if (CodiceFornitoreFilconadMancante() && PaginaVisibile && PaginaVisibile()) {
    if (MostraPagina) MostraPagina();
    CheckBox1->setChecked(true);
    AbilitaParametriFilconad();
    Avvisa(
        QStringLiteral("Inserire prima il Codice Fornitore dato dalla GDO e salvare i "
                       "parametri"));
    return;
  }
  // The qo:: is required: without it the name would mean this method, which takes no arguments.
  // Modo 9 runs without preview and without messages; Anteprima, if set, replaces the standard
  // preview. The result is not used, as the refresh below looks at the disk.
  qo::CreaFilconadDocumento(d, d.Modo == 9, Anteprima);
  // Hidden whatever the outcome; the refresh sets this button's text and tooltip but not its
  // visibility.
  Button_Fil3->setVisible(false);
  AggiornaPaginaFilconad();
}

void PaginaFilconad::VisualizzaFilconad() {
  // Worked out again at the click, so it follows the document now selected in the window.
  const QString file = FileDocumento();
  ServiziVicini().VisualizzaTesto(QFileInfo(file).completeBaseName(), file, false, true);
}

// Both wordings end in the same deletion. With one file for every invoice, it also removes the
// records of the other documents.
void PaginaFilconad::AzzeraFilconad() {
  const QString file = FileDocumento();
  const QString domanda =
      QStringLiteral("Confermi ") +
      (FilconadUnicoOk ? QStringLiteral("azzeramento") : QStringLiteral("cancellazione")) +
      QStringLiteral(" file ");
  if (!ConfermaConSuffisso(
          domanda, QLatin1Char('"') + QFileInfo(file).completeBaseName() + QLatin1Char('"')))
    return;
  CancellaFileSeEsiste(file);
  // Once the file is gone, the refresh hides the view, delete and email buttons.
  AggiornaPaginaFilconad();
}

void PaginaFilconad::EmailFilconad() {
  if (!DatiFinestra) return;
  const DatiUscitaDoc d = DatiFinestra();
  // When the document cannot be read the mail window still opens, with an empty address and no
  // archive, and the person can type the address.
  std::optional<Documento> doc = LeggiDocumento(d.Tipo, d.Anno, d.Bollettario, d.Numero);
  QString indirizzo;
  // Starts as null because EmailIntestatarioDoc, which receives it together with the document, is
  // called only if there is one.
  RecArchivio* archivio = nullptr;
  if (doc) indirizzo = EmailIntestatarioDoc(*doc, archivio);
  const QString datiEmail =
      PercorsoFileAzienda(QStringLiteral("DatiEmailFilconad"), QStringLiteral("dat"));
  // The file goes in as one piece of a "|" list, hence FormattaCampo around its name. Without a
  // TipoMail callback the mail type is 0.
  ApriFinestraEmail(indirizzo, QString(), QString(), archivio, nullptr, TipoMail ? TipoMail() : 0,
                    false, false, datiEmail, FormattaCampo(FileDocumento()), QString(), QString(),
                    d.Tipo);
}

void PaginaFilconad::ApriCartellaFilconad() {
  // Uses the text in the field, even if not yet saved, and falls back on the folder in force when
  // it is blank.
  const QString cartella = Edit3->text().trimmed();
  EsploraCartella(cartella.isEmpty() ? CartellaUscitaDocumenti() : cartella);
}

void PaginaFilconad::ScegliCartellaFilconad() {
  const QString scelta = ScegliCartella(Edit3->text(), Label10->text());
  // An empty choice leaves the field as it was. A new folder is only shown here and takes effect
  // with the save.
  if (!scelta.isEmpty()) Edit3->setText(scelta);
}

void PaginaFilconad::StoricoFilconad() {
  // Must come before the view, which is given the log's file name: lines not yet saved would be
  // missing from it.
  SalvaTuttiLog();
  VisualizzaLog(QStringLiteral("Storico Esportazione Dati"), PercorsoFileModulo(LogEcom), QString(),
                false, QString());
}

void PaginaFilconad::ApriTracciati() {
  if (!DatiFinestra) return;
  const DatiUscitaDoc d = DatiFinestra();
  // The chosen type is read and the list rebuilt only after this call returns.
  ServiziScambioDati().ApriTracciatiFilconad(d.Tipo, d.Bollettario);
  // The list again, with the layouts the person may have added.
  const int tipo = TipoScelto();
  // Keeps the refill from triggering a refresh while editing is on.
  const QSignalBlocker blocco(ComboBox2);
  const QStringList voci = TipiTracciato();
  ComboBox2->clear();
  ComboBox2->addItems(voci);
  // If the layout is no longer in the list the index is -1 and nothing is selected; a save then
  // keeps the type stored in the settings.
  ComboBox2->setCurrentIndex(IndiceTipoTracciato(voci, tipo));
}

}  // namespace qo
