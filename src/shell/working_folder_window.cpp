/*
 * Lets the user see and change the program's working folder. SceltaCartellaLavoro prepares a
 * TFormDirLav, shows it modally and reads the result back from its members. The button handlers
 * only change Edit1, the visible buttons or the confermato flag; the folder is applied and saved
 * by ApplicaCartellaLavoro after the window has closed with OK. The choice of a folder goes
 * through the interaction port, not a dialog opened here.
 */
#include "shell/working_folder_window.h"

#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/services/shell_services.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

namespace {

const QString CaptionDirLav = QStringLiteral("Cartella di Lavoro");
const QString TestoCartellaCorrente = QStringLiteral("Cartella corrente: ");
const QString TitoloSceltaCartella = QStringLiteral("Cartella contenente i Dati");

// Double clicks on Label1 reach Label1DblClick.
class FiltroDoppioClic : public QObject {
 public:
  // The window is also the filter's QObject parent, so the filter is deleted with it;
  // installEventFilter takes no ownership.
  FiltroDoppioClic(TFormDirLav* finestra) : QObject(finestra), finestra_(finestra) {}
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) finestra_->Label1DblClick();
    // The base class returns false, so the label still receives the double click and its text
    // selection keeps working.
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  TFormDirLav* finestra_;
};

}  // namespace

TFormDirLav::TFormDirLav(QWidget* genitore)
    : FinestraModale(genitore, "TFormDirLav", CaptionDirLav) {
  using platform::CreaControllo;
  Label1 = CreaControllo<QLabel>(this, "Label1", TestoCartellaCorrente);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label1->installEventFilter(new FiltroDoppioClic(this));
  Label2 = CreaControllo<QLabel>(
      this, "Label2",
      QStringLiteral("Cartella di lavoro del programma (spazio per la cartella corrente)"));
  // Created and laid out like the others, but kept hidden.
  Label2->setVisible(false);
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Edit1->setMinimumWidth(420);
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Modifica"));
  CheckBox1->setToolTip(
      QStringLiteral("Consente di modificare la cartella di lavoro del programma"));
  Button_Def = CreaControllo<QPushButton>(this, "Button_Def", QStringLiteral("Default"));
  Button_Def->setToolTip(QStringLiteral("Riporta il percorso di Default"));
  Button_Sel = CreaControllo<QPushButton>(this, "Button_Sel", QStringLiteral("Seleziona"));
  Button1_si = CreaControllo<QPushButton>(this, "Button1_si", QStringLiteral("OK"));
  Button4_annulla = CreaControllo<QPushButton>(this, "Button4_annulla", QStringLiteral("&Annulla"));
  Button_Es = CreaControllo<QPushButton>(this, "Button_Es", QStringLiteral("Avvia Teleassistenza"));

  platform::LayoutFinestra(
      this, {Label1, Label2, platform::LayoutRiga({Edit1, Button_Def, Button_Sel}), CheckBox1,
             platform::LayoutRiga({Button_Es, platform::Elastico{}, Button1_si, Button4_annulla})});

  // Connected to clicked, not toggled: a change of the box by code would not raise the warning or
  // count as a click.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormDirLav::CheckBox1Click);
  connect(Button_Def, &QPushButton::clicked, this, &TFormDirLav::Button_DefClick);
  connect(Button_Sel, &QPushButton::clicked, this, &TFormDirLav::Button_SelClick);
  connect(Button1_si, &QPushButton::clicked, this, &TFormDirLav::Button1_siClick);
  connect(Button4_annulla, &QPushButton::clicked, this, &TFormDirLav::Button4_annullaClick);
  connect(Button_Es, &QPushButton::clicked, this, &TFormDirLav::Button_EsClick);
}

// Without the tick OK is hidden too, which leaves Annulla and the remote-assistance button. The
// constructor does not call this, so it must run before the window is shown.
void TFormDirLav::AggiornaPulsantiDirLav() {
  const bool modifica = CheckBox1->isChecked();
  Button_Def->setVisible(modifica);
  Button_Sel->setVisible(modifica);
  Button1_si->setVisible(modifica);
}

void TFormDirLav::CheckBox1Click() {
  // Counts ticking and unticking alike, so the warning appears at the first click and not again
  // while this window is open.
  ++clicModifica;
  if (clicModifica == 1)
    Avvisa(
        QStringLiteral("La modifica della cartella di lavoro può comportare la perdita di dati "
                       "se non viene fatta correttamente"));
  AggiornaPulsantiDirLav();
}

// Replaces only the text of the field; the folders in use stay as they are until OK.
void TFormDirLav::Button_DefClick() {
  Edit1->setText(QStringLiteral(".Archivi"));
}

void TFormDirLav::Button_SelClick() {
  Edit1->setText(ScegliCartellaDirLav(Edit1->text(), TitoloSceltaCartella));
}

void TFormDirLav::Button1_siClick() {
  // SceltaCartellaLavoro looks at this flag, not at the dialog's result, so it must be set before
  // the window closes.
  confermato = true;
  accept();
}

// Leaves confermato false, so whatever was typed in Edit1 is dropped.
void TFormDirLav::Button4_annullaClick() {
  reject();
}

void TFormDirLav::Button_EsClick() {
  AvviaTeleassistenza();
}

void TFormDirLav::Label1DblClick() {}

void TFormDirLav::FormShow() {
  // Translates the caption already on the box, and only when a translation is active.
  if (TraduzioneAttiva()) CheckBox1->setText(TraduciTesto(CheckBox1->text()));
}

QString ScegliCartellaDirLav(const QString& testo, const QString& titolo) {
  const QString scelta = platform::Porta().ScegliCartella(titolo, CartellaArchivi());
  if (scelta.isEmpty()) return testo;
  QString cartella = QDir::cleanPath(scelta);
  // cleanPath removes a final slash, so it is put back: "C:/Dati/" is cleaned to "C:/Dati" and
  // ends as "C:/Dati/". The test keeps a root such as "/" from getting a second one.
  if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
  return cartella;
}

// The order counts: the text is cleaned before it is made relative, and the folders are set before
// the system settings are written, so that the save comes after the change.
void ApplicaCartellaLavoro(const QString& cartella) {
  ImpostaCartelleDefault(RendiCartellaRelativa(PulisciTesto(cartella)));
  SaveDatiSistema();
}

bool SceltaCartellaLavoro(const QString& cartella) {
  TFormDirLav finestra;
  finestra.confermato = false;
  finestra.clicModifica = 0;
  // Shows the data folder in use, while Edit1 starts from the archives folder setting passed in;
  // the two can differ.
  finestra.Label1->setText(TestoCartellaCorrente + DirDati);
  finestra.Edit1->setText(cartella);
  finestra.AggiornaPulsantiDirLav();
  QString caption;
  PrefissoCaption(CaptionDirLav, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // The window is a local object and still exists after closing, so its field can be read here.
  if (finestra.confermato) ApplicaCartellaLavoro(finestra.Edit1->text());
  return finestra.confermato;
}

}  // namespace qo
