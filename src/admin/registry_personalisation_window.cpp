/*
 * Shows the fields of a registry as a checkable list and offers quicker ways to set it: usage
 * levels, feature boxes, a price count, a switch for the whole list and saved profiles. The list
 * holds the real state. Most controls read it through Spunte, change the copy by the shared rules
 * and put it back with ImpostaSpunte, which then derives the boxes, the price count and the count
 * line from it. The window does not write to the registry; the caller reads ok, the ticks and the
 * view once the window has closed.
 */
#include "admin/registry_personalisation_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_dialog_options.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/registry_names.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qo {

namespace {

const QStringList PersLivelli = {QStringLiteral("Minima"), QStringLiteral("Media"),
                                 QStringLiteral("Tipica"), QStringLiteral("Completa")};
const QStringList PersViste = {QStringLiteral("entrambi"), QStringLiteral("anagrafica"),
                               QStringLiteral("ricerca")};

}  // namespace

// Both the customers' page and the articles' page are built whatever the registry, and the unused
// one is only hidden. The handlers can therefore touch the controls of either page without
// checking which one is shown.
TFormArcAtt::TFormArcAtt(RecArchivio* archivio, QWidget* genitore)
    : FinestraModale(genitore, "TFormArcAtt", QStringLiteral("Personalizzazione Anagrafica")),
      archivio_(archivio),
      articoli_(ArticoliPersonalizzazione(archivio)),
      voci_(VociPersonalizzazione(archivio)) {
  using platform::CreaControllo;
  MantieniGeometria();
  const QString nome = NomeVisArchivio(archivio);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Personalizzazione Anagrafica ") + nome);

  auto* titolo = CreaControllo<QLabel>(this, "Label_Nome", nome);
  QFont carattere = titolo->font();
  carattere.setBold(true);
  titolo->setFont(carattere);
  auto* spiegazione = CreaControllo<QLabel>(
      this, "Label_Info",
      QStringLiteral("I campi non obbligatori dell'anagrafica si possono attivare o disattivare.\n"
                     "Disattivare alcuni campi serve a personalizzare e rendere più leggibile "
                     "l'anagrafica.\n"
                     "I campi disattivati non vengono eliminati ma solo non visualizzati in alcune "
                     "maschere.\n"
                     "E' possibile scegliere delle tipologie di utilizzo del programma oppure "
                     "attivare e/o disattivare \n"
                     "direttamente i singoli campi."));
  spiegazione->setWordWrap(true);

  auto* gruppoCampi = CreaControllo<QGroupBox>(this, "GroupBox_Campi",
                                               QStringLiteral(" Campi anagrafica da attivare "));
  CheckListBox1 = CreaControllo<QListWidget>(gruppoCampi, "CheckListBox1");
  // Row i holds the field at position i + 1, the same order as the ticks. Sorting or filtering the
  // rows would tie ticks to the wrong fields. The rows are filled before itemChanged is connected,
  // so the handler does not run on a half-built window.
  for (const QString& voce : voci_) {
    auto* elemento = new QListWidgetItem(voce, CheckListBox1);
    elemento->setFlags(elemento->flags() | Qt::ItemIsUserCheckable);
    elemento->setCheckState(Qt::Unchecked);
  }
  Label_Conta = CreaControllo<QLabel>(gruppoCampi, "Label_Conta");
  platform::LayoutFinestra(gruppoCampi, {CheckListBox1, Label_Conta});

  auto* gruppoTipi = CreaControllo<QGroupBox>(this, "GroupBox_Tipi", QStringLiteral(" Tipologie "));
  PageControl1 = CreaControllo<QTabWidget>(gruppoTipi, "PageControl1");
  platform::LayoutFinestra(gruppoTipi, {PageControl1});

  // "Clienti": levels, the boxes under "Visualizzare:", "Attiva tutti" and the view.
  TabSheet_Cl = CreaControllo<QWidget>(PageControl1, "TabSheet_Cl");
  RadioGroup1_cl = new platform::GruppoRadio(TabSheet_Cl, "RadioGroup1_cl",
                                             QStringLiteral(" Anagrafica "), PersLivelli, 2);
  GroupBox_Vis =
      CreaControllo<QGroupBox>(TabSheet_Cl, "GroupBox_Vis", QStringLiteral("Visualizzare:"));
  // The array is indexed by the box enum. Each entry up to NumCasellePersonalizzazione needs a
  // widget, because the connections below and AggiornaCaselle go through the array without a null
  // check.
  Caselle[CasFatturato] =
      CreaControllo<QCheckBox>(GroupBox_Vis, "CheckBox_Fatt", QStringLiteral("Dati Fatturato"));
  Caselle[CasAnalisiClienti] = CreaControllo<QCheckBox>(GroupBox_Vis, "CheckBox_AnVen",
                                                        QStringLiteral("Dati Analisi Vendite"));
  Caselle[CasDestinazione] =
      CreaControllo<QCheckBox>(GroupBox_Vis, "CheckBox_Dest", QStringLiteral("Destinazione merce"));
  platform::LayoutFinestra(
      GroupBox_Vis, {Caselle[CasFatturato], Caselle[CasAnalisiClienti], Caselle[CasDestinazione]});
  Button1_cl =
      CreaControllo<QPushButton>(TabSheet_Cl, "Button1_cl", QStringLiteral("Attiva tutti"));
  RadioGroup4_cl = new platform::GruppoRadio(
      TabSheet_Cl, "RadioGroup4_cl", QStringLiteral(" Rendi attivi i campi in ... "), PersViste, 3);
  platform::LayoutFinestra(TabSheet_Cl, {RadioGroup1_cl, GroupBox_Vis, Button1_cl, RadioGroup4_cl,
                                         platform::Elastico{}});

  // "Articoli": levels, the price count, the boxes under "Gestire:", "Attiva tutti", the view.
  TabSheet_Ar = CreaControllo<QWidget>(PageControl1, "TabSheet_Ar");
  RadioGroup1_ar = new platform::GruppoRadio(TabSheet_Ar, "RadioGroup1_ar",
                                             QStringLiteral(" Anagrafica "), PersLivelli, 2);
  // The captions run from 1 to 5 while the item index starts at 0, so the price count is the index
  // plus 1.
  RadioGroup_Prz = new platform::GruppoRadio(
      TabSheet_Ar, "RadioGroup_Prz", QStringLiteral(" N. Prezzi di Vendita da utilizzare "),
      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
       QStringLiteral("5")},
      5);
  GroupBox_Gest =
      CreaControllo<QGroupBox>(TabSheet_Ar, "GroupBox_Gest", QStringLiteral("Gestire:"));
  Caselle[CasTaglieColori] =
      CreaControllo<QCheckBox>(GroupBox_Gest, "CheckBox_Tgl", QStringLiteral("Taglie/Colori"));
  Caselle[CasProvvigione] = CreaControllo<QCheckBox>(GroupBox_Gest, "CheckBox_Prov",
                                                     QStringLiteral("Provvigione Agente"));
  Caselle[CasQtaImpegnata] = CreaControllo<QCheckBox>(GroupBox_Gest, "CheckBox_Qimp",
                                                      QStringLiteral("Quantità Impegnata"));
  Caselle[CasAnalisiArticoli] = CreaControllo<QCheckBox>(GroupBox_Gest, "CheckBox_AnVenAr",
                                                         QStringLiteral("Dati Analisi Vendite"));
  platform::LayoutFinestra(GroupBox_Gest, {Caselle[CasTaglieColori], Caselle[CasProvvigione],
                                           Caselle[CasQtaImpegnata], Caselle[CasAnalisiArticoli]});
  Button1_ar =
      CreaControllo<QPushButton>(TabSheet_Ar, "Button1_ar", QStringLiteral("Attiva tutti"));
  RadioGroup4_ar = new platform::GruppoRadio(
      TabSheet_Ar, "RadioGroup4_ar", QStringLiteral(" Rendi attivi i campi in ... "), PersViste, 3);
  platform::LayoutFinestra(TabSheet_Ar, {RadioGroup1_ar, RadioGroup_Prz, GroupBox_Gest, Button1_ar,
                                         RadioGroup4_ar, platform::Elastico{}});

  // "Personalizzate": the saved profiles.
  TabSheet_Pers = CreaControllo<QWidget>(PageControl1, "TabSheet_Pers");
  auto* gruppoProfili = CreaControllo<QGroupBox>(TabSheet_Pers, "GroupBox_Profili",
                                                 QStringLiteral(" Elenco profili "));
  ListBox1 = CreaControllo<QListWidget>(gruppoProfili, "ListBox1");
  platform::LayoutFinestra(gruppoProfili, {ListBox1});
  auto* salva =
      CreaControllo<QPushButton>(TabSheet_Pers, "Button3", QStringLiteral("Salva con nome"));
  CheckBox_PerUtente =
      CreaControllo<QCheckBox>(TabSheet_Pers, "CheckBox_PerUtente",
                               QStringLiteral("Attivazione campi diversi per ogni Utente"));
  CheckBox_PerUtente->setToolTip(QStringLiteral(
      "Indica se le attivazioni dei campi devono essere differenti su ogni postazione di lavoro"));
  platform::LayoutFinestra(TabSheet_Pers, {gruppoProfili, salva, CheckBox_PerUtente});

  // The order of these calls matters: setTabVisible and setCurrentIndex below address the
  // customers' page as 0 and the articles' page as 1.
  PageControl1->addTab(TabSheet_Cl, articoli_ ? QStringLiteral("Clienti") : nome);
  PageControl1->addTab(TabSheet_Ar, articoli_ ? nome : QStringLiteral("Articoli"));
  PageControl1->addTab(TabSheet_Pers, QStringLiteral("Personalizzate"));
  PageControl1->setTabVisible(0, !articoli_);
  PageControl1->setTabVisible(1, articoli_);

  auto* ok = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  auto* annulla = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* help = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Help"));
  auto* bottoni = new QWidget(this);
  bottoni->setObjectName(QStringLiteral("Panel_Bottoni"));
  platform::LayoutFinestra(bottoni, {platform::RigaPulsanti({ok, annulla, help})});
  ImpostaPannello(bottoni);
  platform::LayoutFinestra(
      this, {titolo, spiegazione, platform::LayoutRiga({gruppoCampi, gruppoTipi}), bottoni});
  resize(820, 600);

  connect(ok, &QPushButton::clicked, this, &TFormArcAtt::BitBtn1Click);
  connect(annulla, &QPushButton::clicked, this, &TFormArcAtt::BitBtn2Click);
  connect(help, &QPushButton::clicked, this, &TFormArcAtt::BitBtn5Click);
  connect(CheckListBox1, &QListWidget::itemChanged, this, &TFormArcAtt::CheckListBox1ClickCheck);
  connect(RadioGroup1_cl, &platform::GruppoRadio::Cliccato, this, &TFormArcAtt::RadioGroup1Click);
  connect(RadioGroup1_ar, &platform::GruppoRadio::Cliccato, this, &TFormArcAtt::RadioGroup1Click);
  // A QCheckBox emits clicked for the user's action but not for setChecked, so AggiornaCaselle can
  // set the boxes without coming back into CheckBox1Click. Connecting toggled instead would lose
  // that.
  for (QCheckBox* casella : Caselle)
    connect(casella, &QCheckBox::clicked, this, &TFormArcAtt::CheckBox1Click);
  connect(RadioGroup_Prz, &platform::GruppoRadio::Cliccato, this, &TFormArcAtt::CheckBox1Click);
  connect(RadioGroup4_cl, &platform::GruppoRadio::Cliccato, this,
          &TFormArcAtt::RadioGroup4_clClick);
  connect(RadioGroup4_ar, &platform::GruppoRadio::Cliccato, this,
          &TFormArcAtt::RadioGroup4_clClick);
  connect(Button1_cl, &QPushButton::clicked, this, &TFormArcAtt::Button1Click);
  connect(Button1_ar, &QPushButton::clicked, this, &TFormArcAtt::Button1Click);
  connect(ListBox1, &QListWidget::itemClicked, this, &TFormArcAtt::ListBox1Click);
  connect(salva, &QPushButton::clicked, this, &TFormArcAtt::Button3Click);

  // Opening: the profiles, the boxes that apply, the view and its ticks.
  ElencaProfili();
  Caselle[CasDestinazione]->setVisible(archivio->TipoArc7 == AClienti7);
  // A stored value outside the three views is brought to the nearest one: 7 would select 2, the
  // search.
  const int vista = std::clamp(int(archivio->DAT.TpAttivaCampi), 0, 2);
  RadioGroup4_cl->ImpostaItemIndex(vista);
  RadioGroup4_ar->ImpostaItemIndex(vista);
  // This also sets the boxes, the price count and the count line, so it has to come after the
  // controls exist.
  ImpostaSpunte(SpunteDaVista(archivio, vista));
  // The box keeps the current setting even when hidden, so PerUtente gives a meaningful answer in
  // either mode.
  CheckBox_PerUtente->setVisible(ModoRete);
  CheckBox_PerUtente->setChecked(CampiAnagraficaPerUtenteOk);
  PageControl1->setCurrentIndex(articoli_ ? 1 : 0);
}

SpuntePersonalizzazione TFormArcAtt::Spunte() const {
  SpuntePersonalizzazione spunte;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    spunte.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return spunte;
}

void TFormArcAtt::ImpostaSpunte(const SpuntePersonalizzazione& spunte) {
  // Without the block each changed row would emit itemChanged and run AggiornaCaselle on a partly
  // filled list. One refresh follows at the end. Rows beyond the end of the ticks are unticked.
  CheckListBox1->blockSignals(true);
  for (int i = 0; i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(i < int(spunte.size()) && spunte[i] ? Qt::Checked
                                                                              : Qt::Unchecked);
  CheckListBox1->blockSignals(false);
  AggiornaCaselle();
}

bool TFormArcAtt::PerUtente() const {
  return CheckBox_PerUtente->isChecked();
}

int TFormArcAtt::TipoAttivazione() const {
  // Only the group on the page in use counts. A negative index, meaning no choice, is read as 0,
  // both views.
  const int i = (articoli_ ? RadioGroup4_ar : RadioGroup4_cl)->ItemIndex();
  return i < 0 ? 0 : i;
}

// Works in one direction, from the ticks to the boxes and labels, and leaves the list alone. That
// is why it can follow each change of the list without starting another one.
void TFormArcAtt::AggiornaCaselle() {
  const SpuntePersonalizzazione spunte = Spunte();
  const StatoCaselle s = CaselleDaSpunte(archivio_, spunte);
  for (int k = 0; k < NumCasellePersonalizzazione; ++k) {
    Caselle[k]->setVisible(s.visibile[k]);
    Caselle[k]->setChecked(s.spuntata[k]);
  }
  GroupBox_Vis->setVisible(s.visibile[CasFatturato] || s.visibile[CasAnalisiClienti] ||
                           s.visibile[CasDestinazione]);
  GroupBox_Gest->setVisible(s.visibile[CasTaglieColori] || s.visibile[CasProvvigione] ||
                            s.visibile[CasQtaImpegnata] || s.visibile[CasAnalisiArticoli]);
  // With fields 6 to 8 ticked prezzi is 3 and the third item, index 2, is selected. With no price
  // ticked the index passed is -1; CheckBox1Click adds 1 to the index it reads, and ApplicaPrezzi
  // ignores a count of 0.
  if (articoli_) RadioGroup_Prz->ImpostaItemIndex(s.prezzi - 1);
  int spuntati = 0;
  for (bool b : spunte) spuntati += b;
  Label_Conta->setText(TestoContaCampi(spuntati));
}

void TFormArcAtt::ElencaProfili() {
  // The rows of ListBox1 and the entries of fileProfili_ are filled together in the same order,
  // since ListBox1Click uses the row as an index into the paths. Change one only along with the
  // other.
  fileProfili_ = FileProfili(CartellaArchivi(), EstensioneProfiloAnagrafica(archivio_));
  ListBox1->clear();
  for (const QString& file : fileProfili_) {
    QString titolo;
    NomeFileTitolo(file, titolo);
    ListBox1->addItem(titolo);
  }
}

void TFormArcAtt::FormShow() {
  // From here on a change of view reloads the ticks; see RadioGroup4_clClick.
  mostrata_ = true;
  // Two tabs are shown: each takes half the page control's width.
  const int larghezza = std::max(60, PageControl1->width() / 2 - 3);
  PageControl1->tabBar()->setStyleSheet(
      QStringLiteral("QTabBar::tab { width: %1px; }").arg(larghezza));
}

void TFormArcAtt::BitBtn1Click() {
  // The caller looks at ok and not at the dialog result, so it is set before the window closes.
  // Cancelling leaves it false, and nothing needs undoing because the edits live only in the list.
  ok = true;
  accept();
}

void TFormArcAtt::BitBtn2Click() {
  reject();
}

void TFormArcAtt::BitBtn5Click() {
  ApriHelp(HelpPersonalizzazione(archivio_));
}

void TFormArcAtt::CheckListBox1ClickCheck() {
  // A tick changed by hand can alter the state of a box, the highest price in use and the count,
  // so they are worked out again.
  AggiornaCaselle();
}

void TFormArcAtt::RadioGroup1Click(int livello) {
  SpuntePersonalizzazione spunte = Spunte();
  // ApplicaLivello needs somewhere to put its price count, but the result is not read afterwards:
  // ImpostaSpunte finds the count again from the ticks. The level replaces the ticks set so far
  // instead of adding to them.
  int prezzi = RadioGroup_Prz->ItemIndex() + 1;
  ApplicaLivello(archivio_, livello, ProduzioneAttiva(), spunte, prezzi);
  ImpostaSpunte(spunte);
}

// Serves the feature boxes and the price group alike. It is not told which control was used, so it
// applies the state of each box not hidden and then the price count.
void TFormArcAtt::CheckBox1Click() {
  SpuntePersonalizzazione spunte = Spunte();
  // isHidden reports whether the box itself was hidden. isVisible would also be false for a box
  // whose page or window is not on screen.
  for (int k = 0; k < NumCasellePersonalizzazione; ++k)
    if (!Caselle[k]->isHidden())
      ApplicaCasella(archivio_, CasellaPersonalizzazione(k), Caselle[k]->isChecked(), spunte);
  if (articoli_) ApplicaPrezzi(archivio_, RadioGroup_Prz->ItemIndex() + 1, spunte);
  ImpostaSpunte(spunte);
}

void TFormArcAtt::RadioGroup4_clClick(int indice) {
  // Both groups are kept on the same view, whichever page the click came from.
  RadioGroup4_cl->ImpostaItemIndex(indice);
  RadioGroup4_ar->ImpostaItemIndex(indice);
  // The ticks are read again from the registry's stored flags, so changes made in the list and not
  // yet stored are replaced. Before the window is first shown only the selection moves, as the
  // constructor fills the list itself.
  if (mostrata_) ImpostaSpunte(SpunteDaVista(archivio_, indice));
}

void TFormArcAtt::Button1Click() {
  // The button follows its own flag and not the state of the list. It starts as true, so the first
  // click ticks the whole list and the caption turns to "Disattiva tutti"; the second unticks it,
  // mandatory fields included. MemorizzaPersonalizzazione puts those back when it stores the
  // record view.
  SpuntePersonalizzazione spunte(CheckListBox1->count(), attivaTutti_);
  ImpostaSpunte(spunte);
  attivaTutti_ = !attivaTutti_;
  const QString testo =
      attivaTutti_ ? QStringLiteral("Attiva tutti") : QStringLiteral("Disattiva tutti");
  Button1_cl->setText(testo);
  Button1_ar->setText(testo);
}

void TFormArcAtt::ListBox1Click() {
  const int i = ListBox1->currentRow();
  if (i < 0 || i >= fileProfili_.size()) return;
  // Starts from the present ticks, because entries the profile does not mention keep theirs.
  SpuntePersonalizzazione spunte = Spunte();
  // A profile that cannot be read is skipped.
  if (!LeggiProfilo(fileProfili_[i], voci_, spunte)) return;
  // The name is offered by the next "Salva con nome". completeBaseName drops only the last suffix,
  // so "negozio.nord.pac" gives "negozio.nord".
  profiloCorrente = QFileInfo(fileProfili_[i]).completeBaseName();
  ImpostaSpunte(spunte);
}

void TFormArcAtt::Button3Click() {
  const QString estensione = EstensioneProfiloAnagrafica(archivio_);
  // The replacement is asked below, once.
  const platform::SenzaConfermaSostituzione senzaDomanda(true);
  QString percorso =
      platform::Porta().ScegliFileDaSalvare(QStringLiteral("Salva Personalizzazione Anagrafica"),
                                            PercorsoInCartella(CartellaArchivi(), profiloCorrente),
                                            QStringLiteral("Personalizzazione |*.") + estensione);
  // An empty path means that no file was chosen.
  if (percorso.isEmpty()) return;
  // The extension is completed before the question about overwriting, so that the question
  // concerns the file really written. The comparison ignores case: "Base.PAC" is kept, while
  // "Base" becomes "Base.pac" for customers. Without the extension FileProfili would not list the
  // profile.
  if (!percorso.toLower().endsWith(QLatin1Char('.') + estensione.toLower()))
    percorso += QLatin1Char('.') + estensione;
  if (!ConfermaRiscrittura(percorso)) return;
  QString errore;
  // On failure the current profile name and the list of profiles stay as they were.
  if (!platform::SalvaRigheTesto(percorso, RigheProfilo(voci_, Spunte()), &errore)) {
    ErroreConSuffisso(QStringLiteral("Impossibile salvare il file ") + percorso,
                      QStringLiteral(": ") + errore);
    return;
  }
  profiloCorrente = QFileInfo(percorso).completeBaseName();
  // Reads the folder again so that a new profile appears in its sorted place and the rows still
  // match the paths.
  ElencaProfili();
}

}  // namespace qo
