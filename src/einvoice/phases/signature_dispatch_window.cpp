/*
 * Runs the dialog that signs a document's XML, archives the signed copy and sends it, and that
 * also handles the preservation index and the settings for these jobs. The number modo_ picks the
 * job: 1, 2, 3 and 8 work on a document, 4 signs the index, 5 time-stamps it, 6 and 7 edit the
 * signature and sending settings. At opening the settings go from the file into parametri_ and
 * from there into the fields; LeggiParametri brings them back before a send, a time stamp or a
 * save. The handlers change the state and then call Aggiorna, which derives buttons, fields, title
 * and information text from it.
 */
#include "einvoice/phases/signature_dispatch_window.h"

#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/phases/phase_window.h"
#include "einvoice/window/document_xml_services.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "registry/tables/file_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace qo {

using platform::CreaControllo;

namespace {

// The number is padded to at least four digits: number 7 of series A in 2024 gives " N.0007/A Anno
// 2024 di " and the name. The leading blank separates it from the word put before it.
QString TestoDocumentoF23(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString serie =
      doc.Bollettario > 0 ? QStringLiteral("/") + LetteraBollettario(doc.Bollettario) : QString();
  return QStringLiteral(" N.") + QStringLiteral("%1").arg(t.NUM_FATT, 4, 10, QLatin1Char('0')) +
         serie + QStringLiteral(" Anno ") + QString::number(doc.Anno) + QStringLiteral(" di ") +
         NomeIntestatarioDoc(t);
}

}  // namespace

// The order matters: controls and connections first, then settings and file names, then the page
// for the mode, and last the page-change connection and the first Aggiorna, which needs all of
// these in place.
TFormF23Xml::TFormF23Xml(const Documento& doc, int modo, QWidget* parent)
    : QDialog(parent), doc_(doc), modo_(modo) {
  setObjectName(QStringLiteral("FormF23Xml"));
  setWindowTitle(QStringLiteral("Firma digitale e invio"));
  pagine_ = CreaControllo<QTabWidget>(this, "PageControl1");
  {
    auto* p = CreaControllo<QWidget>(pagine_, "TabSheet2");
    // The order of the addTab calls fixes the page numbers used throughout the class: 0 signature,
    // 1 sending, 2 time stamp. A page inserted before these would break the comparisons with
    // currentIndex.
    pagine_->addTab(p, QStringLiteral("Firma digitale"));
    // Both radio buttons have this box as parent, which is what makes Qt treat them as one
    // exclusive choice; with different parents both could be checked together.
    auto* parametri = CreaControllo<QGroupBox>(p, "GroupBox_Parm2", QStringLiteral(" Per la Firma digitale utilizzare "));
    platform::LayoutFinestra(
        parametri, {platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_pgm2", QStringLiteral("Il programma")),
                                          CreaControllo<QLineEdit>(parametri, "Edit_pgm2"),
                                          CreaControllo<QPushButton>(parametri, "Button_pgm2", QStringLiteral("..."))}),
                    platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_link2", QStringLiteral("Il link")),
                                          CreaControllo<QLineEdit>(parametri, "Edit_link2")})});
    platform::LayoutFinestra(
        p, {CreaControllo<QLabel>(p, "Label_Doc2"),
            platform::LayoutRiga({CreaControllo<QLabel>(p, "Label_File2", QStringLiteral("File Xml da firmare")),
                                  CreaControllo<QLineEdit>(p, "Edit_File2"),
                                  CreaControllo<QPushButton>(p, "Button_copia2", QStringLiteral("copia"))}),
            parametri,
            platform::LayoutRiga({CreaControllo<QPushButton>(p, "Button_Firma", QStringLiteral("Apri programma per la Firma digitale")),
                                  CreaControllo<QPushButton>(p, "Button_Archivia", QStringLiteral("Archivia documento firmato")),
                                  platform::Elastico{}})});
  }
  {
    auto* p = CreaControllo<QWidget>(pagine_, "TabSheet3");
    pagine_->addTab(p, QStringLiteral("Invio"));
    auto* parametri = CreaControllo<QGroupBox>(p, "GroupBox_Parm3", QStringLiteral(" Per l'invio tramite pec utilizzare "));
    // The three sending routes share one box for the same reason, so LeggiParametri finds at most
    // one of invioPosta, invioProgramma and invioLink on.
    platform::LayoutFinestra(
        parametri,
        {platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_Mail3",
                                                           QStringLiteral("Gestore di posta elettronica interno o predefinito")),
                               CreaControllo<QPushButton>(parametri, "Button_ParAcc", QStringLiteral("Parametri acc.")),
                               platform::Elastico{}}),
         platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_pgm3", QStringLiteral("Il programma")),
                               CreaControllo<QLineEdit>(parametri, "Edit_pgm3"),
                               CreaControllo<QPushButton>(parametri, "Button_pgm3", QStringLiteral("..."))}),
         platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_link3", QStringLiteral("Il link")),
                               CreaControllo<QLineEdit>(parametri, "Edit_link3")}),
         platform::LayoutRiga({CreaControllo<QLabel>(parametri, "Label_MailSDI", QStringLiteral("indirizzo pec SDI dove inviare la mail")),
                               CreaControllo<QLineEdit>(parametri, "Edit_MailSDI")})});
    platform::LayoutFinestra(
        p, {CreaControllo<QLabel>(p, "Label_Doc3"),
            platform::LayoutRiga({CreaControllo<QLabel>(p, "Label_File3", QStringLiteral("File da inviare")),
                                  CreaControllo<QLineEdit>(p, "Edit_File3"),
                                  CreaControllo<QPushButton>(p, "Button_copia3", QStringLiteral("copia"))}),
            parametri,
            platform::LayoutRiga({CreaControllo<QPushButton>(p, "Button_Invio", QStringLiteral("Invio tramite pec")),
                                  CreaControllo<QPushButton>(p, "Button_Inviato", QStringLiteral("Contrassegna come inviato")),
                                  platform::Elastico{}})});
  }
  {
    // The time stamp of the preservation index (mode 5): its tab is never shown.
    auto* p = CreaControllo<QWidget>(pagine_, "TabSheet5");
    pagine_->addTab(p, QStringLiteral("Marcatura Temporale"));
    auto* parametri = CreaControllo<QGroupBox>(p, "GroupBox_Parm5", QStringLiteral(" Per la Marcatura Temporale utilizzare "));
    platform::LayoutFinestra(
        parametri, {platform::LayoutRiga({CreaControllo<QRadioButton>(parametri, "RadioButton_link5", QStringLiteral("Il link")),
                                          CreaControllo<QLineEdit>(parametri, "Edit_link5")})});
    platform::LayoutFinestra(
        p, {parametri,
            platform::LayoutRiga({CreaControllo<QPushButton>(p, "Button_Marca", QStringLiteral("Apri link per Marcatura Temporale")),
                                  platform::Elastico{}})});
    // Hidden at first whatever the mode; mode 5 makes it visible again when the start page is
    // chosen below.
    pagine_->setTabVisible(2, false);
  }
  auto* info = CreaControllo<QTextEdit>(this, "Info");
  info->setReadOnly(true);
  info->setMaximumHeight(90);
  platform::LayoutFinestra(
      this, {pagine_, info,
             platform::RigaPulsanti({CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help")),
                                     CreaControllo<QPushButton>(this, "Button_Abilita", QStringLiteral("Abilita modifiche")),
                                     CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("Salva modifiche")),
                                     CreaControllo<QPushButton>(this, "Button_Fase3", QStringLiteral("Fase 3 - Invio tramite pec")),
                                     CreaControllo<QPushButton>(this, "Button_Visualizza", QStringLiteral("Visualizza")),
                                     CreaControllo<QPushButton>(this, "Button_Cont", QStringLiteral("Contabilizza")),
                                     CreaControllo<QPushButton>(this, "Button_Cartella", QStringLiteral("Cartella")),
                                     CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"))})});
  // The names in these connections repeat the strings given at creation, and Aggiorna uses them
  // too; renaming a control means changing them all.
  connect(C<QPushButton>("Button_Firma"), &QPushButton::clicked, this, &TFormF23Xml::FirmaClick);
  connect(C<QPushButton>("Button_Archivia"), &QPushButton::clicked, this, &TFormF23Xml::ArchiviaClick);
  connect(C<QPushButton>("Button_Invio"), &QPushButton::clicked, this, &TFormF23Xml::InvioClick);
  connect(C<QPushButton>("Button_Inviato"), &QPushButton::clicked, this, &TFormF23Xml::ContrassegnaClick);
  connect(C<QPushButton>("Button_Salva"), &QPushButton::clicked, this, &TFormF23Xml::SalvaModificheClick);
  // Unlocks the settings fields for this window only; nothing is written until "Salva modifiche".
  connect(C<QPushButton>("Button_Abilita"), &QPushButton::clicked, this, [this] {
    modifica_ = true;
    Aggiorna();
  });
  connect(C<QPushButton>("Button_Fase3"), &QPushButton::clicked, this, &TFormF23Xml::MostraPaginaInvio);
  connect(C<QPushButton>("Button_Visualizza"), &QPushButton::clicked, this,
          [this] { ApriDatiEmissioneXml(doc_); });
  connect(C<QPushButton>("Button_Marca"), &QPushButton::clicked, this, [this] {
    // The link is taken from the field as it stands, so one typed but not yet saved is the one
    // opened.
    LeggiParametri();
    AvviaMarcatura(parametri_);
  });
  connect(C<QPushButton>("Button_ParAcc"), &QPushButton::clicked, this,
          [] { ServiziFinestraFEInstallati().ParametriAccountPec(); });
  connect(C<QPushButton>("Button_Cont"), &QPushButton::clicked, this,
          [this] { ServiziFinestraFEInstallati().ContabilizzaFattura(doc_); });
  connect(C<QPushButton>("BitBtn_Chiudi"), &QPushButton::clicked, this, &QDialog::reject);
  connect(C<QPushButton>("Button_Help"), &QPushButton::clicked, this, [this] {
    ApriHelp(pagine_->currentIndex() == 0 ? QStringLiteral("vendite\\firma_digitale.html")
                                          : QStringLiteral("vendite\\invio_pec.html"));
  });
  // The program pickers: an "exe" in the program folder; cancelling keeps the old value.
  const auto scegliProgramma = [this](const char* campo, const QString& titolo) {
    const QString scelto = platform::Porta().ScegliFileDaAprire(titolo, DirProgramma, FiltroDialogo(QStringLiteral("File exe|*.exe|Tutti *.*|*.*")));
    if (!scelto.isEmpty()) C<QLineEdit>(campo)->setText(scelto);
    // Setting a text does not raise the toggled signal of the radio buttons, so the new path must
    // be read into parametri_ here before Aggiorna decides whether the button can be enabled.
    LeggiParametri();
    Aggiorna();
  };
  connect(C<QPushButton>("Button_pgm2"), &QPushButton::clicked, this,
          [scegliProgramma] { scegliProgramma("Edit_pgm2", QStringLiteral("Programma da utilizzare per la firma digitale")); });
  connect(C<QPushButton>("Button_pgm3"), &QPushButton::clicked, this,
          [scegliProgramma] { scegliProgramma("Edit_pgm3", QStringLiteral("Programma di posta elettronica")); });
  // The folder is read at the click, not stored when the window is built.
  connect(C<QPushButton>("Button_Cartella"), &QPushButton::clicked, this,
          [] { platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(CartellaAnnoXml)); });
  // The lambda keeps only the pointer n. That holds after the loop because it points to a string
  // literal, which lives as long as the program.
  for (const char* n : {"2", "3"}) {
    connect(C<QPushButton>((QByteArray("Button_copia") + n).constData()), &QPushButton::clicked, this, [this, n] {
      QGuiApplication::clipboard()->setText(C<QLineEdit>((QByteArray("Edit_File") + n).constData())->text());
    });
  }
  // Changing route raises the signal twice, once for the button going off and once for the one
  // going on. Each pass rereads all the fields, so the last one leaves parametri_ consistent.
  for (const char* n : {"RadioButton_pgm2", "RadioButton_link2", "RadioButton_pgm3", "RadioButton_link3", "RadioButton_Mail3",
                        "RadioButton_link5"})
    connect(C<QRadioButton>(n), &QRadioButton::toggled, this, [this] {
      // Without this guard the first setChecked in CaricaParametri would call LeggiParametri while
      // the text fields are still empty, wiping the paths and links just loaded into parametri_.
      if (caricamento_) return;
      LeggiParametri();
      Aggiorna();
    });

  PreparaCartellaAnnoXml(doc_.Anno);
  parametri_ = CaricaParametriF23Xml();
  CaricaParametri();
  // Modes 4 to 7 concern the index or the settings, so no document is named in the labels.
  const QString documento = (modo_ >= 4 && modo_ <= 7) ? QString() : TestoDocumentoF23(doc_);
  C<QLabel>("Label_Doc2")->setText(QStringLiteral("Documento ") + documento);
  C<QLabel>("Label_Doc3")->setText(QStringLiteral("Documento ") + documento);
  if (modo_ == 1 || modo_ == 2 || modo_ == 3 || modo_ == 8) {
    QString xml, firmato;
    FileFasi12Doc(doc_, xml, firmato);
    C<QLineEdit>("Edit_File2")->setText(xml);
    // The signed file is offered for sending only when digital signature is enabled and a signed
    // file name exists; otherwise the plain XML is offered.
    C<QLineEdit>("Edit_File3")->setText(FeFirmaDigitaleOk && !firmato.trimmed().isEmpty() ? firmato : xml);
  }
  // The index name must have been set before the window is built, since it is copied into the
  // field here.
  if (modo_ == 4) {
    C<QLineEdit>("Edit_File2")->setText(NomeIndiceConservazioneF23);
    C<QLabel>("Label_File2")->setText(QStringLiteral("Nome file Indice"));
  }
  // Both start disabled and are enabled by FirmaClick and InvioClick. Aggiorna changes only their
  // visibility, so the state survives each refresh.
  C<QWidget>("Button_Inviato")->setEnabled(false);
  C<QWidget>("Button_Archivia")->setEnabled(false);
  // Only mode 3 lets the person move between pages at opening; ArchiviaClick can show the bar
  // later, when mode 1 turns into 3.
  pagine_->tabBar()->setVisible(modo_ == 3);
  // The settings modes open ready for editing; the others wait for "Abilita modifiche".
  modifica_ = modo_ == 6 || modo_ == 7;
  // Mode 5 starts on page 2, modes 1, 3, 4 and 6 on the signature page, and the rest, such as 2, 7
  // and 8, on the sending page.
  pagine_->setCurrentIndex(modo_ == 5 ? 2 : modo_ == 1 || modo_ == 3 || modo_ == 4 || modo_ == 6 ? 0 : 1);
  if (modo_ == 5) pagine_->setTabVisible(2, true);
  // The page to keep is already in front when the other is hidden, so Qt has no reason to move to
  // another one.
  if (modo_ == 6) pagine_->setTabVisible(1, false);
  if (modo_ == 7) pagine_->setTabVisible(0, false);
  // Connected after the start page is set, so that choice triggers no refresh. From here on,
  // reaching the sending page raises faseMassima_ to 3, which removes the "Fase 3" button.
  connect(pagine_, &QTabWidget::currentChanged, this, [this] {
    if (pagine_->currentIndex() == 1) faseMassima_ = 3;
    Aggiorna();
  });
  Aggiorna();
  RipristinaGeometriaForm(*this);
}

// Trimmed, so that blanks around the address do not count as a change in done.
QString TFormF23Xml::IndirizzoSdiScritto() const {
  return C<QLineEdit>("Edit_MailSDI")->text().trimmed();
}

// Both accept and reject end here, so the address and the window geometry are handled however the
// dialog is closed.
void TFormF23Xml::done(int esito) {
  // An address changed without "Salva modifiche" still becomes the shared one.
  const QString indirizzo = IndirizzoSdiScritto();
  if (indirizzo != IndirizzoPecSdi) {
    // The shared settings are reread before the address is set and saved. Assigning it before
    // LoadMulti would risk losing it to the reread value.
    LoadMulti();
    IndirizzoPecSdi = indirizzo;
    SaveMulti();
  }
  // Taken before QDialog::done, which hides the window.
  SalvaGeometriaForm(*this);
  QDialog::done(esito);
}

// If the file has more than one flag of a box on, the exclusive buttons keep the one checked last:
// with both signing flags on, the link. parametri_ itself keeps both flags until the next
// LeggiParametri.
void TFormF23Xml::CaricaParametri() {
  // Holds back the toggled handler until the last field is filled; it must be cleared again at the
  // end, or later route changes would be ignored.
  caricamento_ = true;
  C<QRadioButton>("RadioButton_pgm2")->setChecked(parametri_.firmaProgramma);
  C<QRadioButton>("RadioButton_link2")->setChecked(parametri_.firmaLink);
  C<QRadioButton>("RadioButton_pgm3")->setChecked(parametri_.invioProgramma);
  C<QRadioButton>("RadioButton_link3")->setChecked(parametri_.invioLink);
  C<QRadioButton>("RadioButton_Mail3")->setChecked(parametri_.invioPosta);
  C<QLineEdit>("Edit_pgm2")->setText(parametri_.programmaFirma);
  C<QLineEdit>("Edit_link2")->setText(parametri_.linkFirma);
  C<QLineEdit>("Edit_pgm3")->setText(parametri_.programmaPosta);
  C<QLineEdit>("Edit_link3")->setText(parametri_.linkInvio);
  C<QLineEdit>("Edit_MailSDI")->setText(parametri_.indirizzoPecSdi);
  C<QRadioButton>("RadioButton_link5")->setChecked(parametri_.marcaturaLink);
  C<QLineEdit>("Edit_link5")->setText(parametri_.linkMarcatura);
  caricamento_ = false;
}

// Copies the fields into parametri_ without writing the file or touching the global flags. An
// empty address stays empty here, since the default is supplied only by CaricaParametriF23Xml.
void TFormF23Xml::LeggiParametri() {
  parametri_.firmaProgramma = C<QRadioButton>("RadioButton_pgm2")->isChecked();
  parametri_.firmaLink = C<QRadioButton>("RadioButton_link2")->isChecked();
  parametri_.invioProgramma = C<QRadioButton>("RadioButton_pgm3")->isChecked();
  parametri_.invioLink = C<QRadioButton>("RadioButton_link3")->isChecked();
  parametri_.invioPosta = C<QRadioButton>("RadioButton_Mail3")->isChecked();
  parametri_.programmaFirma = C<QLineEdit>("Edit_pgm2")->text().trimmed();
  parametri_.linkFirma = C<QLineEdit>("Edit_link2")->text().trimmed();
  parametri_.programmaPosta = C<QLineEdit>("Edit_pgm3")->text().trimmed();
  parametri_.linkInvio = C<QLineEdit>("Edit_link3")->text().trimmed();
  parametri_.indirizzoPecSdi = C<QLineEdit>("Edit_MailSDI")->text().trimmed();
  parametri_.marcaturaLink = C<QRadioButton>("RadioButton_link5")->isChecked();
  parametri_.linkMarcatura = C<QLineEdit>("Edit_link5")->text().trimmed();
}

// Rebuilds the whole appearance from modo_, modifica_, faseMassima_, parametri_ and the page in
// front. It keeps no history of its own, so it can be called after any change and must be called
// after a change to one of these.
void TFormF23Xml::Aggiorna() {
  const bool documento = modo_ == 1 || modo_ == 2 || modo_ == 3 || modo_ == 8;
  const bool impostazione = modo_ == 6 || modo_ == 7;
  const bool firma = pagine_->currentIndex() == 0;
  auto* bFirma = C<QPushButton>("Button_Firma");
  if (parametri_.firmaProgramma) {
    bFirma->setText(QStringLiteral("Apri programma per la Firma digitale"));
    bFirma->setToolTip(QStringLiteral("Apre il programma associato per effettuare la Firma digitale del documento"));
  } else {
    bFirma->setText(QStringLiteral("Collegati al sito per la Firma digitale"));
    bFirma->setToolTip(QStringLiteral("Consente di collegarsi al sito per effettuare la Firma digitale del documento"));
  }
  // A chosen route with an empty path or link leaves the button visible but disabled.
  bFirma->setEnabled(FirmaImpostata(parametri_));
  bFirma->setVisible(firma && !impostazione);
  auto* bInvio = C<QPushButton>("Button_Invio");
  // The wording checks the mail route first, while InviaFaseTrasmissione tries external routes
  // first. The two agree as long as only one route is on, which the exclusive buttons ensure once
  // the fields have been read.
  if (parametri_.invioPosta)
    bInvio->setText(modo_ == 3 ? QStringLiteral("Invio tramite pec") : QStringLiteral("Apri gestore interno per invio pec"));
  else if (parametri_.invioProgramma)
    bInvio->setText(QStringLiteral("Apri programma per invio pec"));
  else
    bInvio->setText(QStringLiteral("Apri pagina web per invio pec"));
  bInvio->setEnabled(InvioImpostato(parametri_));
  const bool invio = pagine_->currentIndex() == 1;
  bInvio->setVisible(invio && !impostazione);
  auto* bMarca = C<QPushButton>("Button_Marca");
  bMarca->setVisible(modo_ == 5);
  bMarca->setEnabled(parametri_.marcaturaLink && !parametri_.linkMarcatura.isEmpty());
  C<QWidget>("Button_ParAcc")->setVisible(parametri_.invioPosta);
  // Offered only for an invoice whose ScaricatoMag is 0, in the modes that open on the sending
  // page for a document.
  C<QWidget>("Button_Cont")
      ->setVisible((modo_ == 2 || modo_ == 8) && doc_.Tipo == TipoDocFattura &&
                   doc_.Testata.REC.ScaricatoMag == 0);
  C<QWidget>("Button_Archivia")->setVisible(firma && documento);
  C<QWidget>("Button_Inviato")->setVisible(invio && documento);
  C<QWidget>("Button_Cartella")->setVisible(!impostazione);
  // Appears in mode 3 once ArchiviaClick has set faseMassima_ to 2, and goes away when the sending
  // page is reached and the value becomes 3.
  C<QWidget>("Button_Fase3")->setVisible(modo_ == 3 && faseMassima_ == 2 && !impostazione);
  // Takes the place of the "Fase 3" button, so that line must come first. isHidden gives the state
  // just set even before the window is on screen; isVisible would still be false then, as in the
  // constructor's call.
  C<QWidget>("Button_Visualizza")->setVisible(documento && !impostazione && C<QWidget>("Button_Fase3")->isHidden());
  // The field of a route not chosen is hidden but keeps its text, so going back to that route
  // finds it again.
  C<QWidget>("Edit_pgm2")->setVisible(parametri_.firmaProgramma);
  C<QWidget>("Edit_link2")->setVisible(parametri_.firmaLink);
  C<QWidget>("Edit_pgm3")->setVisible(parametri_.invioProgramma);
  C<QWidget>("Edit_link3")->setVisible(parametri_.invioLink);
  for (const char* n : {"RadioButton_pgm2", "RadioButton_link2", "RadioButton_pgm3", "RadioButton_link3",
                        "RadioButton_Mail3", "Edit_pgm2", "Edit_link2", "Edit_pgm3", "Edit_link3", "Edit_MailSDI",
                        "RadioButton_link5", "Edit_link5"})
    C<QWidget>(n)->setEnabled(modifica_);
  C<QWidget>("Button_Abilita")->setVisible(!modifica_);
  C<QWidget>("Button_Salva")->setVisible(modifica_);
  // Label, field and copy button go together and vanish when there is no file name, as on the
  // signature page in the settings modes.
  for (const char* n : {"Label_File2", "Edit_File2", "Button_copia2"})
    C<QWidget>(n)->setVisible(!C<QLineEdit>("Edit_File2")->text().isEmpty());
  for (const char* n : {"Label_File3", "Edit_File3", "Button_copia3"})
    C<QWidget>(n)->setVisible(!C<QLineEdit>("Edit_File3")->text().isEmpty());
  C<QLabel>("Label_Doc2")->setVisible(modo_ == 1 || modo_ == 3);
  // mid(9) drops the nine letters of "Documento" from the label and leaves the number, year and
  // name for the title. The label's text serves here even when the label is hidden.
  setWindowTitle(firma ? QStringLiteral("Fase 2 - Firma digitale del documento Xml") + C<QLabel>("Label_Doc2")->text().mid(9)
                       : QStringLiteral("Fase 3 - Trasmissione al SdI del documento") + C<QLabel>("Label_Doc3")->text().mid(9));
  // The information text of the mode, or of the page in front in the document modes.
  const QString infoFile = modo_ >= 4 && modo_ <= 7
                               ? QStringLiteral("FormF23Xml0%1.rtf").arg(modo_ == 4 ? 3 : modo_ == 5 ? 4 : modo_)
                               : QStringLiteral("FormF23Xml0%1.rtf").arg(firma ? 1 : 2);
  // The text is loaded only when its name changes, so an ordinary refresh does not reset what the
  // person is reading. Modes 4 and 5 use numbers 3 and 4, modes 6 and 7 their own, and document
  // modes 1 or 2 by page. A file that cannot be read leaves the box empty until the name changes.
  if (infoFile != infoCaricata_) {
    infoCaricata_ = infoFile;
    auto* info = C<QTextEdit>("Info");
    // A local document dies at the end of this block, so the box receives a clone with itself as
    // parent; Qt deletes that clone when the next one replaces it.
    QTextDocument testo;
    if (platform::CaricaFileRtf(PercorsoHelp(infoFile), testo))
      info->setDocument(testo.clone(info));
    else
      info->clear();
  }
  // These titles must come after the general one set above, which they replace in modes 4 to 7.
  if (modo_ == 4) setWindowTitle(QStringLiteral("Firma digitale del'Indice PdA ") + NomeIndiceConservazioneF23);
  if (modo_ == 5)
    setWindowTitle(QStringLiteral("Fase 5 - Marcatura Temporale del'Indice PdA ") + NomeIndiceConservazioneF23);
  if (modo_ == 6) setWindowTitle(QStringLiteral("Parametrizzazione della Firma digitale"));
  if (modo_ == 7) setWindowTitle(QStringLiteral("Parametrizzazione dell’Invio tramite pec"));
}

void TFormF23Xml::MostraPaginaInvio() {
  pagine_->setTabVisible(1, true);
  // The page-change signal comes only if another page was in front, so the two steps after it are
  // done here in any case.
  pagine_->setCurrentIndex(1);
  faseMassima_ = 3;
  Aggiorna();
}

void TFormF23Xml::FirmaClick() {
  QString fasi, xml;
  // In mode 4 the index is signed, not the document's file, so the document's names are not asked
  // for.
  if (modo_ == 4)
    xml = NomeIndiceConservazioneF23;
  else
    FileDaFirmareDoc(doc_, fasi, xml);
  // With no name returned, the field keeps what it showed before.
  if (!xml.isEmpty()) C<QLineEdit>("Edit_File2")->setText(xml);
  // The signing happens in another program, which is only started here. Archiving becomes possible
  // from the start, and the person decides when the signed file is ready.
  if (AvviaFirma(parametri_)) C<QWidget>("Button_Archivia")->setEnabled(true);
  Aggiorna();
}

void TFormF23Xml::ArchiviaClick() {
  QString fasi, xml;
  FileDaFirmareDoc(doc_, fasi, xml);
  // When phase 2 is not recorded, the window stays as it was: no result, no new file to send and
  // no change of page.
  if (!RegistraFase2Xml(doc_.Testata.REC.FatturaPaOk, fasi)) return;
  MostraTesto(QStringLiteral("Fase 2 - Archiviazione documento da Conservare conclusa"));
  risultato_ = true;
  // Read after the registration, because the name comes from the current phase record. InvioClick
  // takes its file from this field, so from now on the signed file is sent in place of the plain
  // XML.
  C<QLineEdit>("Edit_File3")->setText(PercorsoInCartella(CartellaAnnoXml, FasiDocCorrente.fileFirmato));
  faseMassima_ = 2;
  // With sending by certified mail enabled, a signature-only window turns into the full one and
  // goes straight to the sending page, which brings faseMassima_ to 3. A window already in mode 3
  // stays on its page and shows the "Fase 3" button.
  if (FeInvioPecOk && modo_ == 1) {
    modo_ = 3;
    pagine_->tabBar()->setVisible(true);
    MostraPaginaInvio();
  }
  Aggiorna();
}

void TFormF23Xml::InvioClick() {
  // Route and address are taken as they stand in the fields, even when they have not been saved.
  LeggiParametri();
  if (pagine_->currentIndex() != 1) return;
  const QString file = C<QLineEdit>("Edit_File3")->text();
  // True only when phase 3 was recorded; starting an external program or link gives false and
  // leaves risultato_ as it was.
  if (InviaFaseTrasmissione(doc_, parametri_, file)) risultato_ = true;
  // Enabled whatever the outcome, because a send made outside the program can be recorded only
  // through this button.
  C<QWidget>("Button_Inviato")->setEnabled(true);
  faseMassima_ = 3;
  Aggiorna();
}

void TFormF23Xml::ContrassegnaClick() {
  // Passing false makes the question appear first. A refusal does not clear risultato_, which may
  // already be true from archiving or an earlier send.
  if (AggiornaFaseTrasmissione(doc_, false)) risultato_ = true;
}

void TFormF23Xml::SalvaModificheClick() {
  LeggiParametri();
  SalvaParametriF23Xml(parametri_);
  // Keeps the global address equal to the field, so done finds no difference when the window
  // closes.
  IndirizzoPecSdi = parametri_.indirizzoPecSdi;
  modifica_ = false;
  // The settings modes have nothing more to do after a save and close; the others stay open with
  // the fields locked again.
  if (modo_ == 6 || modo_ == 7) {
    accept();
    return;
  }
  Aggiorna();
}

}  // namespace qo
