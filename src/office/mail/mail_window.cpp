/*
 * Builds and runs the modal window in which a message is composed and the account of its mail kind
 * is edited. ApriFinestraEmail drives it: it makes a TFormEmail, gives it the document type and
 * model element, lets Prepara fill the pages, shows it, then copies the ticks to the globals and
 * the result to EsitoInvioEmail. On sending, Dati gathers the controls into a DatiEmail for
 * InviaEmail. The account page travels as a PaginaAccount, read by LeggiPaginaAccount and shown by
 * MostraPaginaAccount, so its buttons change the screen and storing is a separate step.
 * AggiornaStati derives what is visible and enabled from the controls.
 */
#include "office/mail/mail_window.h"

#include "documents/store/texts/document_mail_texts.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/check_character.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_editor_window.h"
#include "office/letters/letter_merge.h"
#include "office/letters/letters_window.h"
#include "office/mail/mail_accounts.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/services/mail_reference.h"
#include "registry/tables/table_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdint>
#include <utility>
#include <vector>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {
const QString kFiltroTem = QStringLiteral("Testo Email (*.Tem)");
const QString kTitoloLeggi = QStringLiteral("Leggere il testo da ...");

QStringList Voci(std::initializer_list<const char*> v) {
  QStringList r;
  for (const char* s : v) r << QString::fromLatin1(s);
  return r;
}
// The SSL/TLS choices in words a person understands, at the indices the account stores (the
// stored values stay as they always were: version 0..5 SSLv2, SSLv23, SSLv3, TLSv1, TLSv1_1,
// TLSv1_2; mode 0..3 unassigned, client, server, both; use of TLS 0..3 explicit, implicit,
// required, none). SSL 2 and 3 are offered by no server any more: the connection then takes
// the newest TLS both sides know, as with the automatic choice.
const QStringList kVersioni = {QStringLiteral("Automatica (SSL 2 non più usato)"),
                               QStringLiteral("Automatica (SSL/TLS)"),
                               QStringLiteral("Automatica (SSL 3 non più usato)"),
                               QStringLiteral("TLS 1.0 o successiva"),
                               QStringLiteral("TLS 1.1 o successiva"),
                               QStringLiteral("TLS 1.2 o successiva")};
// The program always connects as a client: the mode is kept as stored and changes nothing.
const QStringList kModi = {QStringLiteral("Modo non indicato"), QStringLiteral("Modo client"),
                           QStringLiteral("Modo server"), QStringLiteral("Modo client e server")};
const QStringList kUsiTls = {QStringLiteral("STARTTLS (TLS esplicito)"),
                             QStringLiteral("SSL/TLS dalla connessione (TLS implicito)"),
                             QStringLiteral("STARTTLS obbligatorio"),
                             QStringLiteral("Nessuna protezione (sconsigliato)")};
const QString kHintVersione = QStringLiteral("Versione minima del protocollo SSL/TLS");
const QString kHintModo = QStringLiteral(
    "Modo SSL: il programma si collega sempre come client, la scelta non cambia "
    "la connessione");
const QString kHintUsaTls = QStringLiteral(
    "Protezione della connessione: STARTTLS (di solito porta 587), SSL/TLS dalla connessione "
    "(di solito porta 465) o nessuna");

// Editable boxes are those whose text is the value (hosts, port), so an entry outside the list can
// be typed or shown. In the fixed SSL/TLS boxes the index is the value, so the order of their
// entries must not change.
QComboBox* Scelta(QWidget* genitore, const char* nome, const QStringList& voci,
                  bool modificabile = false) {
  auto* c = CreaControllo<QComboBox>(genitore, nome);
  c->addItems(voci);
  c->setEditable(modificabile);
  return c;
}

// Windows line ends are reduced first, otherwise each line would keep a trailing "\r". Empty text
// gives an empty list, where split alone would give one empty line. Blank lines inside the text
// stay: "a\r\n\r\nb" gives "a", "", "b".
QStringList CorpoInRighe(const QString& testo) {
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t.isEmpty() ? QStringList() : t.split(u'\n');
}

}  // namespace

// The tag that names the attachment in the subject, with its leading space; if NomeFileNudo gives
// "Fattura12" the tag is " (Fattura12)". Only the first attachment counts. An empty list or a
// blank first path gives an empty tag, which the two functions below take as nothing to add or
// remove.
QString EtichettaAllegato(const QStringList& allegati) {
  const QString primo = allegati.value(0).trimmed();
  if (primo.isEmpty()) return QString();
  return QStringLiteral(" (") + NomeFileNudo(ConvertiPercorsoWindows(primo)) + u')';
}

// Removes every occurrence of the tag, matching case. The tag is worked out from the list as it is
// now, so one left by a different first attachment is not recognised and stays in the subject.
QString TogliNomeAllegato(const QString& oggetto, const QStringList& allegati) {
  const QString tag = EtichettaAllegato(allegati);
  if (tag.isEmpty()) return oggetto;
  QString r = oggetto;
  r.remove(tag);
  return r;
}

// Tells whether the tag was there by comparing lengths: "Invio (F12)" shrinks to "Invio", which is
// returned; "Invio" does not shrink, so the tag is appended. With no attachment the tag is empty
// and the subject comes back unchanged.
QString CommutaNomeAllegato(const QString& oggetto, const QStringList& allegati) {
  const QString senza = TogliNomeAllegato(oggetto, allegati);
  return senza.size() < oggetto.size() ? senza : oggetto + EtichettaAllegato(allegati);
}

// CampoSuccessivo takes each field off the front of the working copy, which is what ends the loop.
// Blank fields are dropped, so a path's position in the result can differ from its position in the
// text.
QStringList AllegatiDaTesto(const QString& testo) {
  QStringList r;
  QString l = testo;
  while (!l.isEmpty()) {
    const QString c = CampoSuccessivo(l);
    if (!c.trimmed().isEmpty()) r << c.trimmed();
  }
  return r;
}

// The numbers are the send methods in the order of the RadioMetodo buttons; 3, direct SMTP, falls
// in the default branch together with any other value.
QString CaptionAllegati(int metodo) {
  switch (metodo) {
    case 0:
      return QStringLiteral(" Allegati (Mail)");
    case 1:
      return QStringLiteral(" Allegati (Shell) ");
    case 2:
      return QStringLiteral(" Allegati (Mapi) ");
    default:
      return QStringLiteral(" Allegati SMTP personalizzabile ");
  }
}

// Only makes and wires the controls; Prepara must run before the window is shown, since it
// supplies the contents and the first visibility. The kind is limited to 0..2 because tipo_ + 1 is
// used as an index into the Account arrays.
TFormEmail::TFormEmail(int tipo, bool paginaAccount, QWidget* genitore)
    : FinestraModale(genitore, "TFormEmail",
                     tipo > 0 ? QStringLiteral("Posta Elettronica Certificata (pec)")
                              : QStringLiteral("Posta Elettronica")),
      tipo_(qBound(0, tipo, 2)),
      paginaAccount_(paginaAccount) {
  MantieniGeometria();
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // Sending page.
  TabInvio = CreaControllo<QWidget>(PageControl1, "TabInvio");
  Edit_A = CreaControllo<QLineEdit>(TabInvio, "Edit_A");
  CheckBox_Cc = CreaControllo<QCheckBox>(TabInvio, "CheckBox_Cc", QStringLiteral("cc"));
  Edit_Cc = CreaControllo<QLineEdit>(TabInvio, "Edit_Cc");
  CheckBox_Ccn = CreaControllo<QCheckBox>(TabInvio, "CheckBox_Ccn", QStringLiteral("ccn"));
  Edit_Ccn = CreaControllo<QLineEdit>(TabInvio, "Edit_Ccn");
  Edit_Oggetto = CreaControllo<QLineEdit>(TabInvio, "Edit_Oggetto");
  Memo_Corpo = CreaControllo<QTextEdit>(TabInvio, "Memo_Corpo");
  // Formatting is accepted for display, for instance from an RTF text, but sending and saving take
  // toPlainText, so only the characters leave the window.
  Memo_Corpo->setAcceptRichText(true);
  // The caption for method 3 is provisional: AggiornaStati replaces it once the account's method
  // is known.
  GroupBox_Allegati = CreaControllo<QGroupBox>(TabInvio, "GroupBox_Allegati", CaptionAllegati(3));
  ListBox_Allegati = CreaControllo<QListWidget>(GroupBox_Allegati, "ListBox_Allegati");
  ListBox_Allegati->setMaximumHeight(70);
  Button_Aggiungi =
      CreaControllo<QPushButton>(GroupBox_Allegati, "Button_Aggiungi", QStringLiteral("Aggiungi"));
  Button_Svuota =
      CreaControllo<QPushButton>(GroupBox_Allegati, "Button_Svuota", QStringLiteral("Svuota"));
  Button_Anteprima = CreaControllo<QPushButton>(GroupBox_Allegati, "Button_Anteprima",
                                                QStringLiteral("Anteprima"));
  Button_NomeAllegato =
      CreaControllo<QPushButton>(GroupBox_Allegati, "Button_NomeAllegato", QStringLiteral("( )"));
  Button_NomeAllegato->setToolTip(
      QStringLiteral("Inserisce o toglie dall’oggetto il nome del file allegato"));
  CheckBox_NomeAllegato = CreaControllo<QCheckBox>(
      TabInvio, "CheckBox_NomeAllegato", QStringLiteral("Inserire nell’oggetto il nome allegato"));
  GroupBox_Allegati->setLayout(
      LayoutColonna({ListBox_Allegati, LayoutRiga({Button_Aggiungi, Button_Svuota, Button_Anteprima,
                                                   Button_NomeAllegato, Elastico{}})}));
  GroupBox_TastiRapidi = CreaControllo<QGroupBox>(TabInvio, "GroupBox_TastiRapidi",
                                                  QStringLiteral(" Tasti di lettura rapidi "));
  auto* rigaTasti = new QHBoxLayout;
  // Each quick button is a pair: the wide one loads its text and may send at once, the narrow one
  // chooses the file behind it. The lambdas copy i, because they run long after the loop has
  // ended. The temporary byte array holding the object name lives until the CreaControllo call
  // returns.
  for (int i = 0; i < 5; ++i) {
    TastiRapidi[i] = CreaControllo<QPushButton>(
        GroupBox_TastiRapidi, QStringLiteral("TastoRapido%1").arg(i + 1).toLatin1().constData(),
        QStringLiteral("..."));
    SceltaTasti[i] = CreaControllo<QPushButton>(
        GroupBox_TastiRapidi, QStringLiteral("SceltaTasto%1").arg(i + 1).toLatin1().constData(),
        QStringLiteral("..."));
    SceltaTasti[i]->setToolTip(
        QStringLiteral("Consente di selezionare il testo della mail per questo tasto"));
    SceltaTasti[i]->setMaximumWidth(28);
    rigaTasti->addWidget(TastiRapidi[i], 1);
    rigaTasti->addWidget(SceltaTasti[i]);
    connect(TastiRapidi[i], &QPushButton::clicked, this, [this, i] { TastoRapido(i); });
    connect(SceltaTasti[i], &QPushButton::clicked, this, [this, i] { SceltaTastoRapido(i); });
  }
  GroupBox_TastiRapidi->setLayout(rigaTasti);
  SpinEdit_Anno = CreaControllo<QSpinBox>(TabInvio, "SpinEdit_Anno");
  // QSpinBox limits every value to this range, so the year that Dati passes on is never 0 and the
  // send log always gets an explicit year from this window.
  SpinEdit_Anno->setRange(1990, 2200);
  BitBtn_Invia = CreaControllo<QPushButton>(this, "BitBtn_Invia", QStringLiteral("Invia"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  BitBtn_Salta = CreaControllo<QPushButton>(this, "BitBtn_Salta", QStringLiteral("Salta"));
  Button_Leggi = CreaControllo<QPushButton>(this, "Button_Leggi", QStringLiteral("Leggi"));
  Button_Salva = CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("Salva"));
  Button_Default = CreaControllo<QPushButton>(this, "Button_Default", QStringLiteral("Default"));
  BitBtn_Modelli = CreaControllo<QPushButton>(this, "BitBtn_Modelli", QStringLiteral("Modelli"));
  // Hidden until Prepara knows whether there is an archive and an element to fill the models from.
  BitBtn_Modelli->setVisible(false);
  auto* storico = CreaControllo<QPushButton>(TabInvio, "Button_Storico", QStringLiteral("Storico"));
  // The lookup tables: the address book for the recipients, subjects and default phrases.
  auto tabella = [this](QWidget* campo, const char* nome, const QString& titolo,
                        const QString& valore, const QString& file,
                        std::function<void(const QString&)> usa) {
    auto* b = CreaControllo<QPushButton>(TabInvio, nome, QStringLiteral("..."));
    b->setToolTip(titolo);
    b->setMaximumWidth(28);
    // Everything is captured by copy, since the click comes after the constructor and its locals
    // are gone. The action in usa holds the window pointer, valid because the connection ends with
    // the window.
    connect(b, &QPushButton::clicked, this, [titolo, valore, file, usa] {
      QString scelto;
      ScegliDaTabella(titolo, valore, file, scelto, -1, true, true, false, QString());
      // The confirmation comes back in a global, so it has to be read right after the call, before
      // another table window can change it. Without confirmation the field keeps its text.
      if (TabellaConfermata) usa(scelto);
    });
    // Box and button share a container of their own. AggiornaStati depends on this: it hides the
    // parent of Edit_Cc and Edit_Ccn, so placing those boxes straight on the page would hide far
    // more than the row.
    return Contenitore(LayoutRiga({campo, b}));
  };
  const QString rubrica = QStringLiteral("Rubrica"), indirizzo = QStringLiteral("Indirizzo email"),
                fileRubrica = QStringLiteral("RubEmail.tab");
  auto* rigaA = tabella(Edit_A, "Button_RubA", rubrica, indirizzo, fileRubrica,
                        [this](const QString& v) { Edit_A->setText(v); });
  auto* rigaCc = tabella(Edit_Cc, "Button_RubCc", rubrica, indirizzo, fileRubrica,
                         [this](const QString& v) { Edit_Cc->setText(v); });
  auto* rigaCcn = tabella(Edit_Ccn, "Button_RubCcn", rubrica, indirizzo, fileRubrica,
                          [this](const QString& v) { Edit_Ccn->setText(v); });
  auto* rigaOggetto = tabella(Edit_Oggetto, "Button_OggEmail", QStringLiteral("Oggetto mail"),
                              QString(), QStringLiteral("OggEmail.tab"),
                              [this](const QString& v) { Edit_Oggetto->setText(v); });
  // The finished subject row is passed in as the field of a second row, which puts two table
  // buttons beside one box: the inner one replaces the subject, the outer one appends to it after
  // a space.
  auto* aggiungi =
      tabella(rigaOggetto, "Button_OggEmail2", QStringLiteral("Aggiungere all’Oggetto mail"),
              QString(), QStringLiteral("OggEmail2.tab"),
              [this](const QString& v) { Edit_Oggetto->setText(Edit_Oggetto->text() + u' ' + v); });
  auto* frasi =
      CreaControllo<QPushButton>(TabInvio, "Button_BodyEmail", QStringLiteral("Annotazioni"));
  connect(frasi, &QPushButton::clicked, this, [this] {
    QString scelto;
    ScegliDaTabella(QStringLiteral("Annotazioni"), QString(), QStringLiteral("BodyEmail.tab"),
                    scelto, -1, true, true, false, QString());
    // The phrase goes in at the cursor, replacing a selection if there is one, and the added space
    // lets another phrase follow directly.
    if (TabellaConfermata) Memo_Corpo->textCursor().insertText(scelto + u' ');
  });
  auto* moduloInvio = platform::LayoutModulo(
      {{CreaControllo<QLabel>(TabInvio, "Label_A", QStringLiteral("A:")), rigaA},
       {CheckBox_Cc, rigaCc},
       {CheckBox_Ccn, rigaCcn},
       {CreaControllo<QLabel>(TabInvio, "Label_Oggetto", QStringLiteral("Oggetto:")), aggiungi},
       {nullptr, frasi}});
  auto* contenutoInvio = new QWidget;
  platform::LayoutFinestra(contenutoInvio,
                           {moduloInvio, Memo_Corpo, GroupBox_Allegati,
                            LayoutRiga({CheckBox_NomeAllegato, Elastico{},
                                        CreaControllo<QLabel>(TabInvio, "Label_Anno",
                                                              QStringLiteral("Relativo all'anno")),
                                        SpinEdit_Anno, storico}),
                            GroupBox_TastiRapidi});
  platform::LayoutFinestra(TabInvio,
                           {platform::AreaScorrevole(TabInvio, "ScrollInvio", contenutoInvio)});
  PageControl1->addTab(TabInvio, QStringLiteral("Invio Mail"));

  // Account page.
  TabAccount = CreaControllo<QWidget>(PageControl1, "TabAccount");
  CheckBox_Modifica = CreaControllo<QCheckBox>(
      TabAccount, "CheckBox_Modifica", QStringLiteral("Consenti la modifica dei Dati Account"));
  // The position in these two arrays is the stored method number: 0 MAIL, 1 SHELL, 2 MAPI, 3 SMTP.
  // The same numbers drive CaptionAllegati and the group visibility in AggiornaStati, so the order
  // is fixed.
  const char* nomiMetodo[] = {"RadioMail", "RadioShell", "RadioMapi", "RadioSmtp"};
  const QString captionMetodo[] = {QStringLiteral("Richiama il gestore di posta con MAIL"),
                                   QStringLiteral("Richiama il gestore di posta con SHELL"),
                                   QStringLiteral("Richiama il gestore ... MAPI (outlook)"),
                                   QStringLiteral("Invio diretto SMTP (da parametrizzare)")};
  auto* metodi = new QVBoxLayout;
  for (int i = 0; i < 4; ++i) {
    RadioMetodo[i] = CreaControllo<QRadioButton>(TabAccount, nomiMetodo[i], captionMetodo[i]);
    metodi->addWidget(RadioMetodo[i]);
    // AggiornaStati touches controls that are created further down, so no radio button may be
    // checked before the constructor has finished. A change of method runs it twice, once for the
    // button released and once for the one pressed, which is harmless because it only recomputes.
    connect(RadioMetodo[i], &QRadioButton::toggled, this, [this] { AggiornaStati(); });
  }
  GroupBox_Account =
      CreaControllo<QGroupBox>(TabAccount, "GroupBox_Account", QStringLiteral(" Account "));
  Edit_Mail = CreaControllo<QLineEdit>(GroupBox_Account, "Edit_Mail");
  Edit_Nome = CreaControllo<QLineEdit>(GroupBox_Account, "Edit_Nome");
  Edit_Utente = CreaControllo<QLineEdit>(GroupBox_Account, "Edit_Utente");
  Edit_Password = CreaControllo<QLineEdit>(GroupBox_Account, "Edit_Password");
  Edit_Password->setEchoMode(QLineEdit::Password);
  CheckBox_Visualizza = CreaControllo<QCheckBox>(GroupBox_Account, "CheckBox_Visualizza",
                                                 QStringLiteral("Visualizza"));
  ComboBox_Provider = Scelta(GroupBox_Account, "ComboBox_Provider", ElencoProvider());
  ComboBox_Smtp = Scelta(GroupBox_Account, "ComboBox_Smtp", ElencoHostSmtp(), true);
  // Any port from 1 to 65535 can be typed; the list offers the usual three.
  ComboBox_Porta = Scelta(GroupBox_Account, "ComboBox_Porta", Voci({"465", "587", "25"}), true);
  // Without this, pressing Enter on a typed port would add it to the list of offered ports.
  ComboBox_Porta->setInsertPolicy(QComboBox::NoInsert);
  // The validator judges typing only, and lets through unfinished input such as an empty box; text
  // set by the program bypasses it. LeggiPaginaAccount therefore checks the range again.
  ComboBox_Porta->setValidator(new QIntValidator(1, 65535, ComboBox_Porta));
  ComboBox_Porta->setToolTip(QStringLiteral("Porta del server SMTP (da 1 a 65535)"));
  ComboBox_SslVersione = Scelta(GroupBox_Account, "ComboBox_SslVersione", kVersioni);
  ComboBox_SslVersione->setToolTip(kHintVersione);
  ComboBox_SslModo = Scelta(GroupBox_Account, "ComboBox_SslModo", kModi);
  ComboBox_SslModo->setToolTip(kHintModo);
  ComboBox_UsaTls = Scelta(GroupBox_Account, "ComboBox_UsaTls", kUsiTls);
  ComboBox_UsaTls->setToolTip(kHintUsaTls);
  Edit_FileCa = CreaControllo<QLineEdit>(GroupBox_Account, "Edit_FileCa");
  Edit_FileCa->setPlaceholderText(QStringLiteral("quelli del sistema"));
  Edit_FileCa->setToolTip(
      QStringLiteral("File PEM dei certificati delle autorità (CA) del provider, per la posta "
                     "in uscita e la lettura della pec; vuoto: i certificati del sistema. Il "
                     "certificato del server è sempre controllato."));
  Button_FileCa =
      CreaControllo<QPushButton>(GroupBox_Account, "Button_FileCa", QStringLiteral("..."));
  Button_FileCa->setToolTip(QStringLiteral("Sceglie il file dei certificati CA"));
  Button_FileCa->setMaximumWidth(28);
  Button_Completa = CreaControllo<QPushButton>(GroupBox_Account, "Button_Completa",
                                               QStringLiteral("Completa i dati"));
  auto* ssl = CreaControllo<QPushButton>(GroupBox_Account, "Button_Ssl", QStringLiteral("SSL"));
  auto* tls = CreaControllo<QPushButton>(GroupBox_Account, "Button_Tls", QStringLiteral("TLS"));
  auto* p = CreaControllo<QPushButton>(GroupBox_Account, "Button_P", QStringLiteral("P"));
  auto etichetta = [](QWidget* g, const char* nome, const char* testo) -> QWidget* {
    return CreaControllo<QLabel>(g, nome, QString::fromUtf8(testo));
  };
  auto* moduloAccount =
      platform::LayoutModulo({{etichetta(GroupBox_Account, "Label_Mail", "Mail"), Edit_Mail},
                              {etichetta(GroupBox_Account, "Label_Nome", "Nome"), Edit_Nome},
                              {etichetta(GroupBox_Account, "Label_Utente", "Utente"), Edit_Utente},
                              {etichetta(GroupBox_Account, "Label_Password", "Password"),
                               Contenitore(LayoutRiga({Edit_Password, CheckBox_Visualizza}))},
                              {etichetta(GroupBox_Account, "Label_Provider", "Provider"),
                               Contenitore(LayoutRiga({ComboBox_Provider, Button_Completa}))},
                              {etichetta(GroupBox_Account, "Label_Smtp", "Server SMTP"),
                               Contenitore(LayoutRiga({ComboBox_Smtp, ComboBox_Porta, p}))},
                              {etichetta(GroupBox_Account, "Label_Ssl", "Protezione"),
                               Contenitore(LayoutRiga({ComboBox_UsaTls, ssl, tls}))},
                              {etichetta(GroupBox_Account, "Label_SslVersione", "SSL/TLS"),
                               Contenitore(LayoutRiga({ComboBox_SslVersione, ComboBox_SslModo}))},
                              {etichetta(GroupBox_Account, "Label_FileCa", "Certificati CA"),
                               Contenitore(LayoutRiga({Edit_FileCa, Button_FileCa}))}});
  GroupBox_Account->setLayout(moduloAccount);
  GroupBox_Imap =
      CreaControllo<QGroupBox>(TabAccount, "GroupBox_Imap", QStringLiteral(" IMAP (lettura pec) "));
  ComboBox_Imap = Scelta(GroupBox_Imap, "ComboBox_Imap", ElencoHostImap(), true);
  Edit_PortaImap = CreaControllo<QLineEdit>(GroupBox_Imap, "Edit_PortaImap");
  Edit_PortaImap->setMaximumWidth(60);
  Edit_PortaImap->setValidator(new QIntValidator(1, 65535, Edit_PortaImap));
  Edit_PortaImap->setToolTip(QStringLiteral("Porta del server IMAP (da 1 a 65535)"));
  ComboBox_ImapVersione = Scelta(GroupBox_Imap, "ComboBox_ImapVersione", kVersioni);
  ComboBox_ImapVersione->setToolTip(kHintVersione);
  ComboBox_ImapModo = Scelta(GroupBox_Imap, "ComboBox_ImapModo", kModi);
  ComboBox_ImapModo->setToolTip(kHintModo);
  ComboBox_ImapUsaTls = Scelta(GroupBox_Imap, "ComboBox_ImapUsaTls", kUsiTls);
  ComboBox_ImapUsaTls->setToolTip(kHintUsaTls);
  Button_CompletaImap =
      CreaControllo<QPushButton>(GroupBox_Imap, "Button_CompletaImap", QStringLiteral("Completa"));
  auto* sslImap =
      CreaControllo<QPushButton>(GroupBox_Imap, "Button_SslImap", QStringLiteral("SSL"));
  auto* tlsImap =
      CreaControllo<QPushButton>(GroupBox_Imap, "Button_TlsImap", QStringLiteral("TLS"));
  GroupBox_Imap->setLayout(
      LayoutColonna({LayoutRiga({ComboBox_Imap, Edit_PortaImap, Button_CompletaImap}),
                     LayoutRiga({ComboBox_ImapUsaTls, sslImap, tlsImap, Elastico{}}),
                     LayoutRiga({ComboBox_ImapVersione, ComboBox_ImapModo, Elastico{}})}));
  GroupBox_Mapi = CreaControllo<QGroupBox>(TabAccount, "GroupBox_Mapi", QStringLiteral(" MAPI "));
  SpinEdit_Mapi = CreaControllo<QSpinBox>(GroupBox_Mapi, "SpinEdit_Mapi");
  // The same limits are applied to the stored value in MostraPaginaAccount; a change here has to
  // be made there too.
  SpinEdit_Mapi->setRange(0, 4);
  GroupBox_Mapi->setLayout(LayoutRiga({SpinEdit_Mapi, Elastico{}}));
  Label_Shell = CreaControllo<QLabel>(
      TabAccount, "Label_Shell",
      QStringLiteral("Con SHELL l'allegato va incollato nella casella degli "
                     "allegati del programma di posta (il percorso è già negli appunti)"));
  Label_Shell->setWordWrap(true);
  Button_SalvaAccount = CreaControllo<QPushButton>(TabAccount, "Button_SalvaAccount",
                                                   QStringLiteral("Salva Dati Account"));
  Button_CopiaDati =
      CreaControllo<QPushButton>(TabAccount, "Button_CopiaDati", QStringLiteral("Copia Dati"));
  Button_IncollaDati =
      CreaControllo<QPushButton>(TabAccount, "Button_IncollaDati", QStringLiteral("Incolla Dati"));
  Button_Ripristina =
      CreaControllo<QPushButton>(TabAccount, "Button_Ripristina", QStringLiteral("Ripristina"));
  auto* contenutoAccount = new QWidget;
  platform::LayoutFinestra(
      contenutoAccount,
      {CheckBox_Modifica, metodi, GroupBox_Account, GroupBox_Imap, GroupBox_Mapi, Label_Shell,
       LayoutRiga({Button_SalvaAccount, Button_CopiaDati, Button_IncollaDati, Button_Ripristina,
                   Elastico{}}),
       Elastico{}});
  platform::LayoutFinestra(
      TabAccount, {platform::AreaScorrevole(TabAccount, "ScrollAccount", contenutoAccount)});
  PageControl1->addTab(TabAccount, QStringLiteral("Dati Account"));

  TabParametri = CreaControllo<QWidget>(PageControl1, "TabParametri");
  CheckBox_SecondaPec = CreaControllo<QCheckBox>(TabParametri, "CheckBox_SecondaPec",
                                                 QStringLiteral("Gestire una seconda pec"));
  CheckBox_Archivia = CreaControllo<QCheckBox>(
      TabParametri, "CheckBox_Archivia",
      QStringLiteral("Spostare gli eventuali allegati nella cartella \"Archivio Storico\""));
  platform::LayoutFinestra(TabParametri, {CheckBox_SecondaPec, CheckBox_Archivia, Elastico{}});
  PageControl1->addTab(TabParametri, QStringLiteral("Parametri"));

  platform::LayoutFinestra(
      this, {PageControl1,
             platform::RigaPulsanti({Button_Leggi, Button_Salva, Button_Default, BitBtn_Modelli,
                                     BitBtn_Salta, BitBtn_Invia, BitBtn_Chiudi})});
  resize(760, 700);

  connect(BitBtn_Invia, &QPushButton::clicked, this, &TFormEmail::BitBtn_InviaClick);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &TFormEmail::BitBtn_ChiudiClick);
  connect(BitBtn_Salta, &QPushButton::clicked, this, &TFormEmail::BitBtn_SaltaClick);
  connect(Button_Leggi, &QPushButton::clicked, this, &TFormEmail::Button_LeggiClick);
  connect(Button_Salva, &QPushButton::clicked, this, &TFormEmail::Button_SalvaClick);
  connect(Button_Default, &QPushButton::clicked, this, &TFormEmail::Button_DefaultClick);
  connect(BitBtn_Modelli, &QPushButton::clicked, this, &TFormEmail::BitBtn_ModelliClick);
  connect(Button_Aggiungi, &QPushButton::clicked, this, &TFormEmail::Button_AggiungiClick);
  connect(Button_Svuota, &QPushButton::clicked, this, &TFormEmail::Button_SvuotaClick);
  connect(Button_NomeAllegato, &QPushButton::clicked, this, &TFormEmail::Button_NomeAllegatoClick);
  // The preview opens the first attachment only, the same one whose existence makes the button
  // visible.
  connect(Button_Anteprima, &QPushButton::clicked, this, [this] {
    ServiziVicini().VisualizzaTesto(QStringLiteral("Anteprima"),
                                    ConvertiPercorsoWindows(Allegati().value(0)), false, true);
  });
  connect(storico, &QPushButton::clicked, this, &TFormEmail::Button_StoricoClick);
  connect(Button_SalvaAccount, &QPushButton::clicked, this, &TFormEmail::Button_SalvaAccountClick);
  connect(Button_CopiaDati, &QPushButton::clicked, this, &TFormEmail::Button_CopiaDatiClick);
  connect(Button_IncollaDati, &QPushButton::clicked, this, &TFormEmail::Button_IncollaDatiClick);
  connect(Button_Ripristina, &QPushButton::clicked, this, &TFormEmail::Button_RipristinaClick);
  connect(Button_Completa, &QPushButton::clicked, this, &TFormEmail::Button_CompletaClick);
  connect(Button_CompletaImap, &QPushButton::clicked, this, &TFormEmail::Button_CompletaImapClick);
  // Runs one of the preset functions on the page as it stands: read the controls, let the function
  // change the values, show the result. Entries typed but not yet saved are carried through, and
  // nothing is stored. The lambda holds only the window pointer, so copying it into the
  // connections below is cheap and stays valid.
  auto applica = [this](void (*f)(PaginaAccount&)) {
    PaginaAccount pa = LeggiPaginaAccount();
    f(pa);
    MostraPaginaAccount(pa);
  };
  connect(ssl, &QPushButton::clicked, this, [applica] { applica(ApplicaSslSmtp); });
  connect(tls, &QPushButton::clicked, this, [applica] { applica(ApplicaTlsSmtp); });
  connect(sslImap, &QPushButton::clicked, this, [applica] { applica(ApplicaSslImap); });
  connect(tlsImap, &QPushButton::clicked, this, [applica] { applica(ApplicaTlsImap); });
  connect(p, &QPushButton::clicked, this, [applica] { applica(ApplicaTlsDaPorta); });
  connect(Button_FileCa, &QPushButton::clicked, this, &TFormEmail::Button_FileCaClick);
  connect(CheckBox_Modifica, &QCheckBox::toggled, this, [this] { AggiornaStati(); });
  connect(CheckBox_Cc, &QCheckBox::toggled, this, [this] { AggiornaStati(); });
  connect(CheckBox_Ccn, &QCheckBox::toggled, this, [this] { AggiornaStati(); });
  connect(CheckBox_Visualizza, &QCheckBox::toggled, this, [this](bool v) {
    Edit_Password->setEchoMode(v ? QLineEdit::Normal : QLineEdit::Password);
  });
  // Typing in the password box is watched because AggiornaStati decides about the "Visualizza"
  // tick from whether the box is empty.
  connect(Edit_Password, &QLineEdit::textChanged, this, [this] { AggiornaStati(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { AggiornaStati(); });
}

// The list box is the only place where the attachments are held, one path per item. Order matters:
// item 0 is the one previewed and named in the subject. Callers that change the list must run
// AggiornaStati themselves, since the list box is not connected to it.
QStringList TFormEmail::Allegati() const {
  QStringList r;
  for (int i = 0; i < ListBox_Allegati->count(); ++i) r << ListBox_Allegati->item(i)->text();
  return r;
}

// Replaces the three recipient boxes and the ccn tick, which in turn shows or hides the ccn row.
// The cc tick keeps its state.
void TFormEmail::ImpostaDestinatari(const QString& a, const QString& cc, const QString& ccn,
                                    bool ccnOk) {
  Edit_A->setText(a);
  Edit_Cc->setText(cc);
  Edit_Ccn->setText(ccn);
  CheckBox_Ccn->setChecked(ccnOk);
}

// Fills the window in layers, and the order decides which source wins: stored account and ticks,
// then the caller's values, then the mail-data file over subject, body, cc and ccn, then the
// attachment name in the subject, and last the directives, which fill only what is still blank.
// The recipient in "A" always stays the caller's. ImpostaTipoDocumento and ImpostaElementoModelli
// must have been called before, because their values are used here.
void TFormEmail::Prepara(const QString& a, const QString& cc, const QString& ccn, bool salta,
                         bool modelli, const QString& fileDatiEmail, const QStringList& allegati,
                         const QStringList& corpo, const QString& oggetto) {
  fileDatiEmail_ = fileDatiEmail;
  // Unless mantieniUltimoOggetto is set, each window starts with no last subject, so a message
  // sent from an earlier window does not count as a repeat.
  if (!mantieniUltimoOggetto) UltimoOggettoInviato.clear();
  BitBtn_Salta->setVisible(salta && !paginaAccount_);
  Button_Default->setVisible(tipo_ == 0 && !paginaAccount_);
  CheckBox_SecondaPec->setVisible(tipo_ > 0);
  CheckBox_SecondaPec->setChecked(SecondaPecOk);
  // With no active year the box shows 2000; a plain 0 would be pulled up to the lower limit, 1990.
  SpinEdit_Anno->setValue(AnnoAttivo > 0 ? AnnoAttivo : 2000);
  // A window opened just for the account can be edited at once; otherwise the account stays locked
  // until the person ticks the box.
  CheckBox_Modifica->setChecked(paginaAccount_);
  BitBtn_Modelli->setVisible(modelli && archivioModelli_ && elementoModelli_ && !paginaAccount_);
  BitBtn_Modelli->setToolTip(
      DocDiVendita(tipoDoc_)
          ? QStringLiteral("Modelli di email parametrizzabili con i dati del Cliente")
          : QStringLiteral("Modelli di email parametrizzabili con i dati del Fornitore"));
  // Must come before the next lines: showing the account page also sets the "Archivia" and
  // "NomeAllegato" ticks from the page data, and the globals read just below are meant to have the
  // last word.
  MostraPaginaAccount(MostraDatiAccount(tipo_));
  CheckBox_Archivia->setChecked(AccountSpostaAllegatiOk[tipo_ + 1]);
  CheckBox_NomeAllegato->setChecked(EmailNomeAllegatoOk);
  CheckBox_Cc->setChecked(EmailCcOk);
  CheckBox_Ccn->setChecked(EmailCcnOk);
  Edit_A->setText(a);
  Edit_Cc->setText(cc);
  Edit_Ccn->setText(ccn);
  Edit_Oggetto->setText(oggetto);
  Memo_Corpo->setPlainText(corpo.join(u'\n'));
  ListBox_Allegati->clear();
  QStringList lista = allegati;
  // Works on a copy, because the function may swap the first path for its signed version. It runs
  // before the list box is filled, so the person sees the file that will really go out. The
  // document's own year is preferred, with the active year when none was given.
  SostituisciAllegatoP7m(lista, tipo_, annoDocumento_ > 0 ? annoDocumento_ : AnnoAttivo);
  ListBox_Allegati->addItems(lista);
  if (!fileDatiEmail.isEmpty()) {
    LeggiFileEmail(fileDatiEmail);
    // The set as read is kept untouched, for ApriFinestraEmail to compare with after the window
    // closes.
    tastiLetti_ = EmailScelteRapide;
    // The set is ten fields, file and caption for each of the five buttons. The copy is used up by
    // CampoSuccessivo two fields a turn: for "Saluti.Tem" followed by "Saluti", the first button
    // gets that file and that caption. An empty caption is shown as "...", and ApriFinestraEmail
    // turns it back to empty when it rebuilds the set.
    QString l = EmailScelteRapide;
    for (int i = 0; i < 5; ++i) {
      fileTasti_[i] = CampoSuccessivo(l);
      const QString c = CampoSuccessivo(l);
      TastiRapidi[i]->setText(c.isEmpty() ? QStringLiteral("...") : c);
    }
  }
  // The choices behind the quick buttons are kept in the mail-data file, so without one there is
  // nowhere to read or save them.
  GroupBox_TastiRapidi->setVisible(tipo_ == 0 && !fileDatiEmail.isEmpty());
  // The window is not on screen yet, so isVisible would be false here; isVisibleTo tells whether
  // the button would show. AggiornaStati may have last run before the list was filled, which is
  // why the file is also checked directly.
  if (Button_NomeAllegato->isVisibleTo(this) ||
      QFileInfo::exists(ConvertiPercorsoWindows(Allegati().value(0)))) {
    // This toggles rather than inserts, so it expects a subject without the tag. Subjects saved
    // from this window meet that, since both save buttons strip the tag first. A subject arriving
    // as "Invio (F12)" with F12 attached would lose its tag.
    if (CheckBox_NomeAllegato->isChecked())
      Edit_Oggetto->setText(CommutaNomeAllegato(Edit_Oggetto->text(), Allegati()));
  }
  // LeggiDirettiveTesto edits its three arguments in place, so it gets copies of what the window
  // holds after all the other sources have been applied.
  QString ogg = Edit_Oggetto->text();
  QStringList righe = CorpoInRighe(Memo_Corpo->toPlainText());
  QStringList all = Allegati();
  const QStringList prima = righe;
  LeggiDirettiveTesto(ogg, righe, all);
  Edit_Oggetto->setText(ogg);
  // The body is written back only if a directive changed it: setPlainText drops formatting, and
  // would flatten an RTF text just loaded by LeggiFileEmail.
  if (righe != prima) Memo_Corpo->setPlainText(righe.join(u'\n'));
  if (all != Allegati()) {
    ListBox_Allegati->clear();
    ListBox_Allegati->addItems(all);
  }
  if (paginaAccount_) {
    // removeTab takes the page out of the tabs without deleting it. Its controls stay alive, as
    // they must: AggiornaStati and MemorizzaImpostazioniEmail go on reading them.
    PageControl1->removeTab(PageControl1->indexOf(TabInvio));
    TabInvio->hide();
    PageControl1->setCurrentWidget(TabAccount);
  } else {
    PageControl1->setCurrentWidget(TabInvio);
  }
  // Needed even though many setters above trigger it: filling the list box does not, and the
  // attachment buttons depend on the final list.
  AggiornaStati();
}

// Replaces subject, body, cc and ccn with those of the file; "A" and the attachments are left
// alone. Subject and body come back through the arguments, while cc, ccn and their ticks are taken
// from the Email globals after the call, so the read has to come first.
void TFormEmail::LeggiFileEmail(const QString& file) {
  QString oggetto, corpo;
  LeggiDatiEmail(tipoDoc_, file, oggetto, corpo);
  Edit_Oggetto->setText(oggetto);
  // The Latin-1 bytes serve only to recognise and decode RTF. Plain text is shown from the
  // original string, so characters outside Latin-1 are not lost.
  if (platform::ERtf(corpo.toLatin1()))
    platform::LeggiRtf(corpo.toLatin1(), *Memo_Corpo->document());
  else
    Memo_Corpo->setPlainText(corpo);
  // An address whose tick is off is not shown, so it cannot sit unseen in a hidden row.
  Edit_Cc->setText(EmailCcOk ? EmailCc : QString());
  Edit_Ccn->setText(EmailCcnOk ? EmailCcn : QString());
  CheckBox_Cc->setChecked(EmailCcOk);
  CheckBox_Ccn->setChecked(EmailCcnOk);
}

// Takes a snapshot of the sending page; later changes in the window do not reach it. The ticks are
// passed next to the addresses, so the receiver can tell a filled box from an active one.
DatiEmail TFormEmail::Dati() const {
  DatiEmail d;
  d.tipo = tipo_;
  d.a = Edit_A->text();
  d.cc = Edit_Cc->text();
  d.ccn = Edit_Ccn->text();
  d.ccOk = CheckBox_Cc->isChecked();
  d.ccnOk = CheckBox_Ccn->isChecked();
  d.oggetto = Edit_Oggetto->text();
  d.corpo = CorpoInRighe(Memo_Corpo->toPlainText());
  d.allegati = Allegati();
  d.anno = SpinEdit_Anno->value();
  return d;
}

// Collects the page as shown, saved or not. Fields without a control keep the defaults of
// PaginaAccount, and so does the method if no radio button is checked.
PaginaAccount TFormEmail::LeggiPaginaAccount() const {
  PaginaAccount p;
  for (int i = 0; i < 4; ++i)
    if (RadioMetodo[i]->isChecked()) p.metodo = i;
  p.indirizzo = Edit_Mail->text();
  p.nome = Edit_Nome->text();
  p.utente = Edit_Utente->text();
  // PaginaAccount carries the password scrambled, the box holds it readable. The same function is
  // applied here and in MostraPaginaAccount, so it must undo itself: applied twice it has to give
  // back the start.
  p.password = MascheraPassword(Edit_Password->text());
  p.provider = ComboBox_Provider->currentText();
  p.hostSmtp = ComboBox_Smtp->currentText().trimmed();
  // The port text is checked as a number from 1 to 65535 and anything else is passed as -1: "587"
  // gives 587, an empty box or "70000" gives -1. The TLS choice is put into the page before
  // ImpostaPortaSmtp is called, so that call already finds it there.
  bool portaOk = false;
  const int porta = ComboBox_Porta->currentText().trimmed().toInt(&portaOk);
  p.smtpUsaTls = ComboBox_UsaTls->currentIndex();
  ImpostaPortaSmtp(p, portaOk && porta >= 1 && porta <= 65535 ? porta : -1);
  p.fileCa = Edit_FileCa->text().trimmed();
  p.smtpVersione = ComboBox_SslVersione->currentIndex();
  p.smtpModo = ComboBox_SslModo->currentIndex();
  p.mapi = SpinEdit_Mapi->value();
  p.nomeAllegatoOk = CheckBox_NomeAllegato->isChecked();
  p.archiviaOk = CheckBox_Archivia->isChecked();
  p.hostImap = ComboBox_Imap->currentText().trimmed();
  p.portaImap = Edit_PortaImap->text().trimmed();
  p.imapVersione = ComboBox_ImapVersione->currentIndex();
  p.imapModo = ComboBox_ImapModo->currentIndex();
  p.imapUsaTls = ComboBox_ImapUsaTls->currentIndex();
  return p;
}

// The reverse of LeggiPaginaAccount, for stored and for freshly computed data alike. Numbers are
// limited to the entries on offer: a stored version of 9 selects entry 5, while an index beyond
// the list would leave the box with no selection and read back as -1. The provider box is not
// touched and keeps the person's choice.
void TFormEmail::MostraPaginaAccount(const PaginaAccount& p) {
  RadioMetodo[qBound(0, p.metodo, 3)]->setChecked(true);
  Edit_Mail->setText(p.indirizzo);
  Edit_Nome->setText(p.nome);
  Edit_Utente->setText(p.utente);
  Edit_Password->setText(MascheraPassword(p.password));
  ComboBox_Smtp->setCurrentText(p.hostSmtp);
  // The port is set as edit text because it may be one that the list does not offer, such as 2525.
  ComboBox_Porta->setEditText(QString::number(PortaSmtp(p)));
  Edit_FileCa->setText(p.fileCa);
  ComboBox_SslVersione->setCurrentIndex(qBound(0, p.smtpVersione, 5));
  ComboBox_SslModo->setCurrentIndex(qBound(0, p.smtpModo, 3));
  ComboBox_UsaTls->setCurrentIndex(qBound(0, p.smtpUsaTls, 3));
  SpinEdit_Mapi->setValue(qBound(0, p.mapi, 4));
  CheckBox_NomeAllegato->setChecked(p.nomeAllegatoOk);
  CheckBox_Archivia->setChecked(p.archiviaOk);
  ComboBox_Imap->setCurrentText(p.hostImap);
  Edit_PortaImap->setText(p.portaImap);
  ComboBox_ImapVersione->setCurrentIndex(qBound(0, p.imapVersione, 5));
  ComboBox_ImapModo->setCurrentIndex(qBound(0, p.imapModo, 3));
  ComboBox_ImapUsaTls->setCurrentIndex(qBound(0, p.imapUsaTls, 3));
  AggiornaStati();
}

// Recomputes the whole state from the controls, so it can be called at any moment and any number
// of times. It changes only visibility, enabling, titles and one flag, none of which sets off the
// signals that lead here, so it cannot call itself in a loop.
void TFormEmail::AggiornaStati() {
  // The buttons for the message make sense only while the sending page is in front; in a window
  // opened for the account alone this stays false.
  const bool invio = !paginaAccount_ && PageControl1->currentWidget() == TabInvio;
  BitBtn_Invia->setVisible(invio);
  Button_Salva->setVisible(invio);
  Button_Leggi->setVisible(invio);
  Button_Default->setEnabled(invio);
  BitBtn_Modelli->setEnabled(invio);
  BitBtn_Salta->setEnabled(invio);
  const bool modifica = CheckBox_Modifica->isChecked();
  // With no radio button checked the method counts as direct SMTP, so the account boxes are shown.
  int metodo = 3;
  for (int i = 0; i < 4; ++i)
    if (RadioMetodo[i]->isChecked()) metodo = i;
  for (auto* r : RadioMetodo) r->setEnabled(modifica);
  GroupBox_Account->setEnabled(modifica);
  GroupBox_Imap->setEnabled(modifica);
  GroupBox_Mapi->setEnabled(modifica);
  // Each method shows just its own settings; the IMAP group is for reading certified mail, hence
  // also the condition on the kind.
  GroupBox_Account->setVisible(metodo == 3);
  GroupBox_Imap->setVisible(metodo == 3 && tipo_ > 0);
  GroupBox_Mapi->setVisible(metodo == 2);
  Label_Shell->setVisible(metodo == 1);
  GroupBox_Allegati->setTitle(CaptionAllegati(metodo));
  Button_SalvaAccount->setVisible(modifica);
  Button_CopiaDati->setVisible(modifica);
  // Pasting is offered once there is a copied file, restoring only for certified kinds that have a
  // saved one. This is why Button_CopiaDatiClick ends by calling this method.
  Button_IncollaDati->setVisible(modifica &&
                                 platform::EsisteFile(PercorsoFileAccount(FileAppMail)));
  Button_Ripristina->setVisible(
      modifica && tipo_ > 0 && platform::EsisteFile(PercorsoFileAccount(NomeFileSalvaMail(tipo_))));
  if (Edit_Password->text().isEmpty()) visualizzaOfferto_ = true;
  CheckBox_Visualizza->setVisible(visualizzaOfferto_);
  // Only the first attachment is examined, because the preview and the subject tag work on that
  // one. An empty list gives an empty path, which does not exist, so the buttons disappear.
  const bool esiste = QFileInfo::exists(ConvertiPercorsoWindows(Allegati().value(0)));
  Button_Anteprima->setVisible(esiste);
  Button_NomeAllegato->setVisible(esiste);
  Button_Svuota->setVisible(esiste);
  CheckBox_NomeAllegato->setVisible(tipo_ == 0 && esiste);
  // The Cc and Ccn rows (box and address-book button) are shown by their ticks.
  Edit_Cc->parentWidget()->setVisible(CheckBox_Cc->isChecked());
  Edit_Ccn->parentWidget()->setVisible(CheckBox_Ccn->isChecked());
}

// Sends what the window holds and closes it whatever the outcome; the caller learns the outcome
// from Risultato, not from the dialog code. The button is disabled first, so a second click or a
// quick button cannot start another sending while this one is running.
void TFormEmail::BitBtn_InviaClick() {
  BitBtn_Invia->setEnabled(false);
  EsitoMailConfermato = false;
  DatiEmail d = Dati();
  // The method comes from the stored account, not from the radio buttons, so a choice made on the
  // account page without saving has no effect on this message.
  const int metodo = AccountTipoInvio[tipo_ + 1];
  risultato_ = InviaEmail(d) ? 1 : 0;
  // Archiving moves the files away, so it must wait for a successful sending; after a failed one
  // they have to be still in place for another try.
  if (risultato_ == 1 && CheckBox_Archivia->isChecked())
    ArchiviaAllegati(d.allegati, tipo_, metodo, tipoDoc_);
  accept();
}

void TFormEmail::BitBtn_ChiudiClick() {
  risultato_ = 0;
  reject();
}

// Skipping counts as 1, the same as a message handed over, so a caller working through several
// messages goes on; closing gives 0.
void TFormEmail::BitBtn_SaltaClick() {
  risultato_ = 1;
  accept();
}

void TFormEmail::Button_LeggiClick() {
  const QString file =
      platform::Porta().ScegliFileDaAprire(kTitoloLeggi, CartellaSysUtente(), kFiltroTem);
  if (!file.isEmpty()) LeggiFileEmail(file);
}

// Saves the message as a reusable text. Here the cc and ccn flags follow from whether the boxes
// hold something, while Button_DefaultClick saves the ticks themselves. In the SalvaDatiEmail call
// the ccn flag comes before the cc flag.
void TFormEmail::Button_SalvaClick() {
  QString file = platform::Porta().ScegliFileDaSalvare(QStringLiteral("Salvare il testo su..."),
                                                       CartellaSysUtente(), kFiltroTem);
  if (file.isEmpty()) return;
  // Only a name with no extension gets one: "Sollecito" becomes "Sollecito.Tem", "Sollecito.txt"
  // stays as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".Tem");
  // The tag belongs to today's attachment, so it is removed before saving; kept, it would turn up
  // in later messages that carry another file. The box is updated too, so the window shows what
  // was saved.
  const QString oggetto = TogliNomeAllegato(Edit_Oggetto->text(), Allegati());
  Edit_Oggetto->setText(oggetto);
  // A write that failed is told with the file's name; the window keeps the text.
  if (!SalvaDatiEmail(file, oggetto, Edit_Cc->text(), Memo_Corpo->toPlainText(),
                      !Edit_Ccn->text().isEmpty(), !Edit_Cc->text().isEmpty(), Edit_A->text(),
                      Edit_Ccn->text()))
    MostraErrore(QStringLiteral("Impossibile salvare il testo dell'email nel file ") + file);
}

// Writes the message over the mail-data file the window was opened with, which makes it the
// starting text of later windows on that file. Without such a file there is nothing to write to.
void TFormEmail::Button_DefaultClick() {
  if (!Conferma(QStringLiteral("Confermi il salvataggio come \"Default\" della presente email")))
    return;
  const QString oggetto = TogliNomeAllegato(Edit_Oggetto->text(), Allegati());
  Edit_Oggetto->setText(oggetto);
  if (fileDatiEmail_.isEmpty()) return;
  if (!SalvaDatiEmail(fileDatiEmail_, oggetto, Edit_Cc->text(), Memo_Corpo->toPlainText(),
                      CheckBox_Ccn->isChecked(), CheckBox_Cc->isChecked(), Edit_A->text(),
                      Edit_Ccn->text()))
    MostraErrore(QStringLiteral("Impossibile salvare il testo dell'email nel file ") +
                 fileDatiEmail_);
}

void TFormEmail::Button_AggiungiClick() {
  // The dialog starts in the folder of the last attachment, as further files often lie beside it,
  // and in CartellaScambio when the list is empty.
  const QString ultimo = Allegati().isEmpty()
                             ? QString()
                             : QFileInfo(ConvertiPercorsoWindows(Allegati().last())).absolutePath();
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Aggiungi"), ultimo.isEmpty() ? CartellaScambio() : ultimo,
      QStringLiteral("All files (*.*)"));
  if (!file.isEmpty()) ListBox_Allegati->addItem(file);
  // The list box sends no signal to AggiornaStati, so the attachment buttons have to be refreshed
  // by hand.
  AggiornaStati();
}

void TFormEmail::Button_SvuotaClick() {
  ListBox_Allegati->clear();
  AggiornaStati();
}

void TFormEmail::Button_NomeAllegatoClick() {
  Edit_Oggetto->setText(CommutaNomeAllegato(Edit_Oggetto->text(), Allegati()));
}

// If the data are not stored, the page stays open with everything as typed. Otherwise a window
// opened for the account alone closes, while the full window locks the account again and goes back
// to the message.
void TFormEmail::Button_SalvaAccountClick() {
  if (!MemorizzaDatiAccount(tipo_, LeggiPaginaAccount())) return;
  MostraTesto(QStringLiteral("I parametri sono stati salvati"));
  if (paginaAccount_) {
    accept();
    return;
  }
  CheckBox_Modifica->setChecked(false);
  PageControl1->setCurrentWidget(TabInvio);
}

void TFormEmail::Button_FileCaClick() {
  const QString attuale = ConvertiPercorsoWindows(Edit_FileCa->text().trimmed());
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Certificati CA del provider"),
      attuale.isEmpty() ? DirDati : QFileInfo(attuale).absolutePath(),
      QStringLiteral("Certificati PEM (*.pem *.crt *.cer);;Tutti i file (*)"));
  if (!file.isEmpty()) Edit_FileCa->setText(file);
}

// The copy goes to one file whose name does not depend on the mail kind, so data copied in the
// window of one kind can be pasted in that of another, even after this window is closed.
void TFormEmail::Button_CopiaDatiClick() {
  SalvaDatiAccount(PercorsoFileAccount(FileAppMail), LeggiPaginaAccount());
  AggiornaStati();
}

void TFormEmail::Button_IncollaDatiClick() {
  // Loading starts from the page as shown, so a value the file does not set keeps what is on
  // screen. If the load fails the page is not touched. Pasted data count only after they are saved
  // with "Salva Dati Account".
  PaginaAccount p = LeggiPaginaAccount();
  if (CaricaDatiAccount(PercorsoFileAccount(FileAppMail), p)) MostraPaginaAccount(p);
}

// Works like pasting, but from the file that belongs to this certified kind; AggiornaStati shows
// the button only when that file exists.
void TFormEmail::Button_RipristinaClick() {
  PaginaAccount p = LeggiPaginaAccount();
  if (CaricaDatiAccount(PercorsoFileAccount(NomeFileSalvaMail(tipo_)), p)) MostraPaginaAccount(p);
}

void TFormEmail::Button_CompletaClick() {
  PaginaAccount p = LeggiPaginaAccount();
  // The flag tells the two buttons apart: true from the SMTP group, false from the IMAP group.
  CompletaDatiAccount(p, true);
  MostraPaginaAccount(p);
}

void TFormEmail::Button_CompletaImapClick() {
  PaginaAccount p = LeggiPaginaAccount();
  CompletaDatiAccount(p, false);
  MostraPaginaAccount(p);
}

// Opens the log of the year in the box, which the person can change to look at earlier years
// without affecting anything else.
void TFormEmail::Button_StoricoClick() {
  ServiziVicini().VisualizzaTesto(QStringLiteral("Storico"),
                                  PercorsoLogMail(tipo_, SpinEdit_Anno->value()), false, true);
}

// One click can send: the text of the button is loaded and, if it was read and has a subject,
// handed straight to BitBtn_InviaClick, which also closes the window. The first test stops it
// while a sending is already running. Subject and body are emptied before anything else, so a
// button with no file simply clears them.
void TFormEmail::TastoRapido(int i) {
  if (!GroupBox_TastiRapidi->isVisible() || !BitBtn_Invia->isEnabled()) return;
  QString oggetto, corpo;
  Edit_Oggetto->clear();
  Memo_Corpo->clear();
  if (fileTasti_[i].isEmpty()) return;
  const bool letto = LeggiDatiEmail(tipoDoc_, fileTasti_[i], oggetto, corpo);
  Edit_Oggetto->setText(oggetto);
  Memo_Corpo->setPlainText(corpo);
  // Without a subject nothing is sent; the text stays in the window for the person to complete.
  if (letto && !oggetto.isEmpty()) BitBtn_InviaClick();
}

// Assigns a file and a caption to one quick button. The change lives in the window until it
// closes, when ApriFinestraEmail writes the new set to the mail-data file.
void TFormEmail::SceltaTastoRapido(int i) {
  const QString file =
      platform::Porta().ScegliFileDaAprire(kTitoloLeggi, CartellaSysUtente(), kFiltroTem);
  if (file.isEmpty()) return;
  const QString attuale = TastiRapidi[i]->text();
  // A caption longer than three characters is taken as a real name and offered again; "...", at
  // exactly three, gives way to the name of the file. A short caption such as "Ok" is replaced in
  // the same way.
  const QString proposta = attuale.size() > 3 ? attuale : NomeFileNudo(file);
  const QString nome = LeggiStringa(QStringLiteral("Nome \"Tasto Rapido\""),
                                    QStringLiteral("Nome da dare al tasto"), proposta, false);
  // A blank name frees the button: the file is forgotten and the caption goes back to "...".
  fileTasti_[i] = nome.trimmed().isEmpty() ? QString() : file;
  TastiRapidi[i]->setText(nome.trimmed().isEmpty() ? QStringLiteral("...") : nome);
}

// Runs after every closing, also after "Chiudi", so the ticks are remembered even when nothing was
// sent. The tick for the second certified account is taken only from a certified window, since an
// ordinary one does not show it. The array index is kind + 1: ordinary mail writes entry 1, the
// second certified account entry 3.
void MemorizzaImpostazioniEmail(const TFormEmail& finestra, int tipo) {
  EmailNomeAllegatoOk = finestra.CheckBox_NomeAllegato->isChecked();
  if (tipo > 0) SecondaPecOk = finestra.CheckBox_SecondaPec->isChecked();
  AccountSpostaAllegatiOk[qBound(0, tipo, 2) + 1] = finestra.CheckBox_Archivia->isChecked();
  EmailCcOk = finestra.CheckBox_Cc->isChecked();
  EmailCcnOk = finestra.CheckBox_Ccn->isChecked();
}

int ApriFinestraEmail(const QString& a, const QString& cc, const QString& ccn,
                      RecArchivio* archivio, ELEM* elemento, int tipo, bool paginaAccount,
                      bool salta, const QString& fileDatiEmail, const QString& allegati,
                      const QString& corpo, const QString& oggetto, int tipoDoc) {
  // The default pair steps in only when both pointers are null. If just one is given it is kept as
  // it is, and the models button then stays hidden.
  if (!archivio && !elemento) {
    archivio = ArchivioEmail;
    elemento = ElementoEmail;
  }
  // The window lives on the stack and outlasts the modal loop, so its controls can still be read
  // after it has closed. The two setters have to come before Prepara, which uses their values.
  TFormEmail finestra(tipo, paginaAccount);
  finestra.ImpostaTipoDocumento(tipoDoc);
  finestra.ImpostaElementoModelli(archivio, elemento);
  finestra.Prepara(a, cc, ccn, salta, archivio && elemento, fileDatiEmail,
                   AllegatiDaTesto(allegati), CorpoInRighe(corpo), oggetto);
  platform::MostraModale(finestra);
  MemorizzaImpostazioniEmail(finestra, tipo);
  // The quick buttons changed: the mail-data file keeps its own texts, with the new set.
  if (finestra.GroupBox_TastiRapidi->isVisibleTo(&finestra) && !fileDatiEmail.isEmpty()) {
    QString set;
    for (int i = 0; i < 5; ++i) {
      const QString c = finestra.TastiRapidi[i]->text();
      // Rebuilds the set in the layout Prepara read it in, file then caption, with the "..." of an
      // unnamed button stored as an empty field. A different layout would make the comparison
      // below see a change every time.
      set += FormattaCampo(finestra.fileTasti_[i]) + FormattaCampo(c == u"..." ? QString() : c);
    }
    if (set != finestra.tastiLetti_) {
      // The texts are read again from the file instead of being taken from the window: what the
      // person typed for this one message must not become the default. If the file cannot be read
      // it is left alone, as writing would replace its texts with empty ones.
      const TestoEmailDoc t = LeggiFileDatiEmail(fileDatiEmail, 0);
      if (t.letto) {
        // The set is not among the arguments of SalvaDatiEmail, so the global has to hold the new
        // one before the call.
        EmailScelteRapide = set;
        SalvaDatiEmail(fileDatiEmail, TogliNomeAllegato(t.oggetto, finestra.Allegati()), t.cc,
                       t.corpo, t.ccnOk, t.ccOk, t.a, t.ccn);
      }
    }
  }
  EsitoInvioEmail = finestra.Risultato();
  return EsitoInvioEmail;
}

// The pointers are only borrowed: archive and element must stay alive as long as the window. To be
// called before Prepara, which decides from them whether the models button appears.
void TFormEmail::ImpostaElementoModelli(RecArchivio* archivio, ELEM* elemento) {
  archivioModelli_ = archivio;
  elementoModelli_ = elemento;
}

// The letters window on this element alone, in mail-model mode: the letter the person writes
// from a model becomes the body. The archive's current element and selection marks are put
// back as they were.
void TFormEmail::BitBtn_ModelliClick() {
  if (!archivioModelli_ || !elementoModelli_) return;
  std::vector<std::pair<ELEM*, bool>> selezione;
  // The letters window can change the selection marks, so the mark of each element in the list is
  // noted together with its address.
  for (ELEM* e = archivioModelli_->PE; e; e = e->Psucc) selezione.emplace_back(e, e->ValidoSel);
  // This count tells afterwards whether the noted addresses still stand for the same elements.
  const std::uint64_t generazione = GenerazioneElementi();
  ELEM* corrente = archivioModelli_->PElemtr;
  // The letters window works on the archive's current element, so that is pointed at the model
  // element for the duration of the call.
  archivioModelli_->PElemtr = elementoModelli_;
  ApriLettereDocumenti(archivioModelli_, false, false, false, true, true);
  // Only if the count has not changed are the marks and the current element put back. After a
  // change the noted pointers may refer to elements that no longer exist, and writing through them
  // would corrupt memory.
  if (GenerazioneElementi() == generazione) {
    for (auto& [e, sel] : selezione) e->ValidoSel = sel;
    archivioModelli_->PElemtr = corrente;
  }
  // The flag says that a letter was chosen as mail text; the letter then replaces the whole body.
  // Clearing the flag keeps the same choice from being taken again on a later use.
  if (TestoSceltoPerEmail) {
    Memo_Corpo->setPlainText(TestoEditorLettere());
    TestoSceltoPerEmail = false;
  }
}

// Opens the ordinary mail window with recipient and body filled in; nothing leaves until the
// person presses "Invia". The two null pointers make ApriFinestraEmail use its default archive and
// element. With no mail-data file there are no quick buttons. The result is 1 for a message handed
// over, otherwise 0.
int InviaTestoEmail(const QString& a, const QString& corpo) {
  return ApriFinestraEmail(a, QString(), QString(), nullptr, nullptr, 0, false, false, QString(),
                           QString(), corpo, QString());
}

}  // namespace qo
