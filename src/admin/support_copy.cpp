/*
 * Collects the person's choice of data and copies the matching files into one folder under the
 * temporary folder. ApriCopiaDatiAssistenza drives it: it fills the window from a
 * SceltaCopiaAssistenza, shows it modally, reads the choice back and passes it to
 * CreaCartellaAssistenza. That function asks MaschereAssistenza for an ordered list of file masks
 * and runs one copy for each. The window itself copies nothing; it keeps its controls consistent
 * and records in creaPremuto whether the copy was asked for.
 */
#include "admin/support_copy.h"

#include "admin/backup/periodic_backup.h"
#include "admin/copy_window_parts.h"
#include "admin/data_tools.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/about_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

namespace qo {

namespace {

using Origine = OrigineMascheraAssistenza;

}  // namespace

// The working date is used, not the computer's clock: day 5, month 3, year 2024 gives
// "InvioDati-5-3-2024". Copies made under the same working date therefore share one folder. The
// name also appears on the window's button, so both uses must keep coming from here.
QString NomeCartellaAssistenza() {
  return QStringLiteral("InvioDati-%1-%2-%3").arg(GiornoLavoro).arg(MeseLavoro).arg(AnnoLavoro);
}

QString PercorsoCartellaAssistenza() {
  return PercorsoFileTmp(NomeCartellaAssistenza());
}

// Translates the choice into masks without touching the disk. The list order is the order of
// copying and of the progress messages. The function has two separate branches, the full copy and
// the selective one, so a new kind of file usually has to be added to both.
QList<MascheraAssistenza> MaschereAssistenza(const SceltaCopiaAssistenza& s) {
  QList<MascheraAssistenza> m;
  // Shorthands that append a mask with its origin: P is a plain copy from the archives folder, O
  // an optimised copy from the archives folder, S an optimised copy from the system folder.
  auto P = [&m](const QString& x) { m.append({x, Origine::ArchiviCompleta}); };
  auto O = [&m](const QString& x) { m.append({x, Origine::ArchiviOttimizzata}); };
  auto S = [&m](const QString& x) { m.append({x, Origine::SistemaOttimizzata}); };
  // These four masks go in whatever was chosen, even with no box ticked.
  P(QStringLiteral("*.DAT"));
  P(QStringLiteral("*.LOG"));
  S(QStringLiteral("*.DAT"));
  S(QStringLiteral("*.LOG"));
  // The full copy returns from inside this block, so the single flags and the year have no effect
  // when tutti is set.
  if (s.tutti) {
    // Each row is a mask and the letter of the shorthand that adds it.
    const char* tutte[][2] = {
        {"*.A1K", "P"}, {"*.A1R", "P"}, {"*.ARC", "P"}, {"*.DTT", "P"}, {"*.DSV", "P"},
        {"*.ETC", "O"}, {"*.FPI", "O"}, {"*.GMV", "O"}, {"*.KEY", "P"}, {"*.NCD", "O"},
        {"*.NID", "P"}, {"*.PDP", "O"}, {"*.REC", "O"}, {"*.TST", "P"}, {"PnotaMag*.*", "P"},
        {"*.CMV", "O"}, {"*.0?", "O"},  {"*.1?", "O"},  {"*.2?", "O"},  {"*.DA_", "O"},
        {"*.DT_", "P"}, {"*.KE_", "P"}, {"*.NI_", "P"}, {"*.TS_", "P"}, {"*.UNC", "O"},
        {"*.BMP", "O"}, {"*.TXT", "P"}, {"*.CSV", "P"}, {"*.FPI", "P"}, {"*.TAB", "P"},
        {"*.M?C", "P"}, {"*.BAK", "P"}, {"*.TXT", "S"}};
    // A row with a letter other than P, O or S would be dropped without notice.
    for (const auto& t : tutte) {
      const QString x = QString::fromLatin1(t[0]);
      if (t[1][0] == 'P') P(x);
      if (t[1][0] == 'O') O(x);
      if (t[1][0] == 'S') S(x);
    }
    return m;
  }
  const QString yy = AnnoDueCifre(s.anno);
  // Five masks for each registry: for a file name X they are X.A1K, X.A1R, X.NCD, X.DAT and
  // X_m.Dat, all copied plainly from the archives folder.
  auto registro = [&P](const QString& nome) {
    for (const char* e : {".A1K", ".A1R", ".NCD", ".DAT"}) P(nome + QLatin1String(e));
    P(nome + QStringLiteral("_m.Dat"));
  };
  if (s.clienti) registro(NomeFileRegistro(ArchivioClienti, "CLIENTI"));
  if (s.fornitori) registro(NomeFileRegistro(ArchivioFornitori, "FORNITOR"));
  if (s.articoli) registro(NomeFileRegistro(ArchivioArticoli, "ARTICOLI"));
  if (s.personale) registro(NomeFileRegistro(ArchivioContatti, "CONTATTI"));
  // The number in the file name comes from NumeroFileRegistro, asked with 1 for customers and 2
  // for suppliers. If it answers 1, the mask is "EstCon_1.*".
  if (s.estrattoClienti)
    P(QStringLiteral("EstCon_") + QString::number(NumeroFileRegistro(ArchivioClienti, 1)) +
      QStringLiteral(".*"));
  if (s.estrattoFornitori)
    P(QStringLiteral("EstCon_") + QString::number(NumeroFileRegistro(ArchivioFornitori, 2)) +
      QStringLiteral(".*"));
  // Pairs each document flag with the type number that PrefissoTipoDoc and NumArchivioDocTesto
  // expect. A wrong number here would copy another type's files under the ticked box, with no
  // error shown.
  const std::pair<bool, int> documenti[] = {
      {s.preventivi, 4},    {s.ddtVendita, 2},     {s.fattureVendita, 1}, {s.fattureAcquisto, 5},
      {s.ordiniVendita, 3}, {s.ordiniAcquisto, 7}, {s.ddtAcquisto, 6}};
  // The mask is the type's prefix, the year text, one free character, the type's archive number
  // and any extension. The year therefore limits documents only; registries, statements and
  // journals are copied without regard to it.
  for (const auto& [scelto, tipo] : documenti)
    if (scelto)
      P(PrefissoTipoDoc(tipo) + yy + QLatin1Char('?') + NumArchivioDocTesto(tipo) +
        QStringLiteral(".*"));
  if (s.primaNotaMagazzino) P(QStringLiteral("PnotaMag*.*"));
  // These masks are copied plainly here, while the full copy adds the same six as optimised. The
  // origin thus depends on the branch, not on the mask.
  if (s.primaNotaContabile)
    for (const char* x : {"*.CMV", "*.0?", "*.1?", "*.2?", "*.UNC", "*.GMV"})
      P(QString::fromLatin1(x));
  if (s.moduliEtichette) P(QStringLiteral("*.ETC"));
  if (s.moduliDocumenti) {
    P(QStringLiteral("*.PDP"));
    P(QStringLiteral("*.BMP"));
  }
  if (s.produzione) P(QStringLiteral("Dbase*.*"));
  // Text files are taken from both folders: "*.TXT" is in the archives group and is added once
  // more for the system folder.
  if (s.altriDati) {
    for (const char* x : {"*.TXT", "*.CSV", "*.FPI", "*.TAB", "*.M?C", "*.BAK"})
      P(QString::fromLatin1(x));
    S(QStringLiteral("*.TXT"));
  }
  return m;
}

// The result tells whether the folder could be made; it is true once all the masks have been run
// through, whether or not they matched files.
bool CreaCartellaAssistenza(const SceltaCopiaAssistenza& scelta) {
  const QString cartella = PercorsoCartellaAssistenza();
  // Checked before the wait message is opened, so this early return leaves no message on the
  // screen.
  if (!CreaCartellaSeManca(cartella)) return false;
  const QString archivi = CartellaArchivi();
  const QString sistema = DirSys;
  ApriMessaggioAttesa(QStringLiteral("Copia dei Dati da Inviare alla Tovk"));
  // Both source folders are copied into the same destination, one mask at a time, with the mask
  // shown in the wait message. The switch has no default, so a new OrigineMascheraAssistenza value
  // needs its own case or its masks are skipped.
  for (const MascheraAssistenza& m : MaschereAssistenza(scelta)) {
    AggiornaMessaggioTesto(QStringLiteral("Copia di ") + m.maschera);
    switch (m.origine) {
      case Origine::ArchiviCompleta:
        CopiaCartellaCompleta(archivi, cartella, m.maschera, false, false);
        break;
      case Origine::ArchiviOttimizzata:
        CopiaCartellaBackup(archivi, cartella, m.maschera, 1, false, false);
        break;
      case Origine::SistemaOttimizzata:
        CopiaCartellaBackup(sistema, cartella, m.maschera, 1, false, false);
        break;
    }
  }
  ChiudiMessaggio();
  return true;
}

// Creates the controls, lays them out and connects them, but sets no choice and no enabled state.
// The caller must run Riempi and then AggiornaCopiaAssistenza before showing the window. Object
// names differ from member names: CheckBoxArticoli is "CheckBox1" and LabelAnno is "Label5", which
// matters to code that looks controls up by name.
TFormInvDat::TFormInvDat(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormInvDat"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Creazione Cartella Dati per invio in Assistenza"));
  QLabel* spiegazioni[6];
  const QString testi[6] = {
      QStringLiteral("Consente la creazione di una Cartella Dati da inviare per analisi in "
                     "Assistenza"),
      QStringLiteral("I passi da seguire sono:"),
      QStringLiteral("1) Scegliere quali dati inviare (fare clic sulle rispettive caselle)"),
      QStringLiteral("2) Creare la cartella contenente i dati (fare clic sul tasto in basso a "
                     "sinistra)"),
      QStringLiteral("3) Comprimere la cartella (fare clic sulla cartella con il tasto destro del "
                     "mouse e scegliere Invia a > Cartella compressa)"),
      QStringLiteral("4) Inviare il file zip per e-mail all'assistenza: ") + EmailProduttore};
  const char* nomiSpiegazioni[6] = {"Label10", "Label11", "Label12",
                                    "Label13", "Label14", "Label15"};
  for (int i = 0; i < 6; ++i) {
    spiegazioni[i] = CreaControllo<QLabel>(this, nomiSpiegazioni[i], testi[i]);
    spiegazioni[i]->setWordWrap(true);
  }
  CheckBox_tutti = CreaControllo<QCheckBox>(
      this, "CheckBox_tutti", QStringLiteral("Copia tutti gli archivi del programma"));
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Dati da Copiare "));
  // The group headings are push buttons, so that a click on one can invert the boxes below it.
  auto titolo = [this](const char* nome, const QString& testo) {
    return CreaTitoloGruppo(GroupBox1, nome, testo, true);
  };
  // Creates a box of the group and ties it to the common slot. The clicked signal comes from the
  // person's action and not from setChecked, so code that changes boxes must refresh the window
  // itself.
  auto casella = [this](const char* nome, const QString& testo) {
    auto* c = CreaControllo<QCheckBox>(GroupBox1, nome, testo);
    connect(c, &QCheckBox::clicked, this, &TFormInvDat::CheckBox_tuttiClick);
    return c;
  };
  Label2 = titolo("Label2", QStringLiteral("Anagrafica"));
  CheckBoxArticoli = casella("CheckBox1", QStringLiteral("Articoli"));
  CheckBoxClienti = casella("CheckBox2", QStringLiteral("Clienti"));
  CheckBoxFornitori = casella("CheckBox3", QStringLiteral("Fornitori"));
  CheckBoxPersonale = casella("CheckBox4", QStringLiteral("Personale"));
  Label3 = titolo("Label3", QStringLiteral("Estratto Conto"));
  CheckBoxEcClienti = casella("CheckBox5", QStringLiteral("Clienti"));
  CheckBoxEcFornitori = casella("CheckBox6", QStringLiteral("Fornitori"));
  Label4 = titolo("Label4", QStringLiteral("Documenti Vendita"));
  CheckBoxPreventivi = casella("CheckBox7", QStringLiteral("Preventivi"));
  CheckBoxDdtVendita = casella("CheckBox8", QStringLiteral("DdT"));
  CheckBoxFattureVendita = casella("CheckBox9", QStringLiteral("Fatture"));
  CheckBoxOrdiniVendita = casella("CheckBox10", QStringLiteral("Ordini"));
  Label7 = titolo("Label7", QStringLiteral("Documenti Acquisto"));
  CheckBoxOrdiniAcquisto = casella("CheckBox11", QStringLiteral("Ordini"));
  CheckBoxDdtAcquisto = casella("CheckBox12", QStringLiteral("DdT"));
  CheckBoxFattureAcquisto = casella("CheckBox13", QStringLiteral("Fatture"));
  CheckBoxPrimaNotaMag = casella("CheckBox14", QStringLiteral("Prima Nota Magazzino"));
  CheckBoxPrimaNotaCont = casella("CheckBox15", QStringLiteral("Prima Nota Contabile"));
  CheckBoxEtichette = casella("CheckBox16", QStringLiteral("Moduli di stampa Etichette"));
  CheckBoxModuliDoc = casella("CheckBox17", QStringLiteral("Moduli per la stampa dei Documenti"));
  CheckBoxProduzione = casella("CheckBox18", QStringLiteral("Produzione"));
  CheckBoxAltri = casella("CheckBox19", QStringLiteral("Altri dati "));
  LabelAnno = CreaControllo<QLabel>(GroupBox1, "Label5", QStringLiteral("Anno"));
  SpinEdit1 = platform::CreaCasellaNumero(GroupBox1, "SpinEdit1", 0, 9999);
  // Connected after the box has its range. The slot uses BitBtn1, which is created further down,
  // so the value must not be changed by code between here and there.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormInvDat::CheckBox_tuttiClick);

  auto* g = new QGridLayout(GroupBox1);
  g->addWidget(Label2, 0, 0);
  g->addWidget(CheckBoxArticoli, 1, 0);
  g->addWidget(CheckBoxClienti, 2, 0);
  g->addWidget(CheckBoxFornitori, 3, 0);
  g->addWidget(CheckBoxPersonale, 4, 0);
  g->addWidget(Label3, 5, 0);
  g->addWidget(CheckBoxEcClienti, 6, 0);
  g->addWidget(CheckBoxEcFornitori, 7, 0);
  g->addWidget(Label4, 0, 1);
  g->addWidget(CheckBoxPreventivi, 1, 1);
  g->addWidget(CheckBoxDdtVendita, 2, 1);
  g->addWidget(CheckBoxFattureVendita, 3, 1);
  g->addWidget(CheckBoxOrdiniVendita, 4, 1);
  g->addWidget(Label7, 5, 1);
  g->addWidget(CheckBoxOrdiniAcquisto, 6, 1);
  g->addWidget(CheckBoxDdtAcquisto, 7, 1);
  g->addWidget(CheckBoxFattureAcquisto, 8, 1);
  g->addWidget(CheckBoxPrimaNotaMag, 0, 2);
  g->addWidget(CheckBoxPrimaNotaCont, 1, 2);
  g->addWidget(CheckBoxEtichette, 2, 2);
  g->addWidget(CheckBoxModuliDoc, 3, 2);
  g->addWidget(CheckBoxProduzione, 4, 2);
  g->addWidget(CheckBoxAltri, 5, 2);
  // The year row sits in column 0 below the statement boxes; AggiornaCopiaAssistenza hides it when
  // no document type is ticked.
  g->addLayout(platform::LayoutRiga({LabelAnno, SpinEdit1, platform::Elastico{}}), 8, 0);

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Crea Cartella"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  PanelPulsanti = CreaControllo<QWidget>(this, "Panel1");
  PanelPulsanti->setLayout(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  platform::LayoutFinestra(
      this, {spiegazioni[0], spiegazioni[1], spiegazioni[2], spiegazioni[3], spiegazioni[4],
             spiegazioni[5], CheckBox_tutti, GroupBox1, platform::Elastico{}, PanelPulsanti});
  connect(CheckBox_tutti, &QCheckBox::clicked, this, &TFormInvDat::CheckBox_tuttiClick);
  connect(Label2, &QPushButton::clicked, this, &TFormInvDat::Label2Click);
  connect(Label3, &QPushButton::clicked, this, &TFormInvDat::Label3Click);
  connect(Label4, &QPushButton::clicked, this, &TFormInvDat::Label4Click);
  connect(Label7, &QPushButton::clicked, this, &TFormInvDat::Label7Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormInvDat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormInvDat::BitBtn2Click);
}

// Copies the choice into the controls without triggering the refresh, so a call to
// AggiornaCopiaAssistenza has to follow. Each field set here has its counterpart in Leggi; a new
// choice must be added to both, or it is lost on the way.
void TFormInvDat::Riempi(const SceltaCopiaAssistenza& s) {
  CheckBox_tutti->setChecked(s.tutti);
  CheckBoxArticoli->setChecked(s.articoli);
  CheckBoxClienti->setChecked(s.clienti);
  CheckBoxFornitori->setChecked(s.fornitori);
  CheckBoxPersonale->setChecked(s.personale);
  CheckBoxEcClienti->setChecked(s.estrattoClienti);
  CheckBoxEcFornitori->setChecked(s.estrattoFornitori);
  CheckBoxPreventivi->setChecked(s.preventivi);
  CheckBoxDdtVendita->setChecked(s.ddtVendita);
  CheckBoxFattureVendita->setChecked(s.fattureVendita);
  CheckBoxOrdiniVendita->setChecked(s.ordiniVendita);
  CheckBoxOrdiniAcquisto->setChecked(s.ordiniAcquisto);
  CheckBoxDdtAcquisto->setChecked(s.ddtAcquisto);
  CheckBoxFattureAcquisto->setChecked(s.fattureAcquisto);
  CheckBoxPrimaNotaMag->setChecked(s.primaNotaMagazzino);
  CheckBoxPrimaNotaCont->setChecked(s.primaNotaContabile);
  CheckBoxEtichette->setChecked(s.moduliEtichette);
  CheckBoxModuliDoc->setChecked(s.moduliDocumenti);
  CheckBoxProduzione->setChecked(s.produzione);
  CheckBoxAltri->setChecked(s.altriDati);
  // Setting the value would emit valueChanged and run the refresh from inside Riempi. Blocking the
  // signal leaves the single refresh to the caller.
  const QSignalBlocker blocco(SpinEdit1);
  // The spin box holds 0 to 9999, so a year outside that range is brought to the nearest limit.
  SpinEdit1->setValue(s.anno);
}

// Reads the boxes even while they are hidden. With tutti ticked the single flags keep their
// earlier values, which MaschereAssistenza then ignores, and they reappear if tutti is cleared.
SceltaCopiaAssistenza TFormInvDat::Leggi() const {
  SceltaCopiaAssistenza s;
  s.tutti = CheckBox_tutti->isChecked();
  s.articoli = CheckBoxArticoli->isChecked();
  s.clienti = CheckBoxClienti->isChecked();
  s.fornitori = CheckBoxFornitori->isChecked();
  s.personale = CheckBoxPersonale->isChecked();
  s.estrattoClienti = CheckBoxEcClienti->isChecked();
  s.estrattoFornitori = CheckBoxEcFornitori->isChecked();
  s.preventivi = CheckBoxPreventivi->isChecked();
  s.ddtVendita = CheckBoxDdtVendita->isChecked();
  s.fattureVendita = CheckBoxFattureVendita->isChecked();
  s.ordiniVendita = CheckBoxOrdiniVendita->isChecked();
  s.ordiniAcquisto = CheckBoxOrdiniAcquisto->isChecked();
  s.ddtAcquisto = CheckBoxDdtAcquisto->isChecked();
  s.fattureAcquisto = CheckBoxFattureAcquisto->isChecked();
  s.primaNotaMagazzino = CheckBoxPrimaNotaMag->isChecked();
  s.primaNotaContabile = CheckBoxPrimaNotaCont->isChecked();
  s.moduliEtichette = CheckBoxEtichette->isChecked();
  s.moduliDocumenti = CheckBoxModuliDoc->isChecked();
  s.produzione = CheckBoxProduzione->isChecked();
  s.altriDati = CheckBoxAltri->isChecked();
  s.anno = SpinEdit1->value();
  return s;
}

void TFormInvDat::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Leaving them out keeps colours and zoom from being applied again each time.
  if (!evento->spontaneous()) FormShow();
}

void TFormInvDat::FormShow() {
  ApplicaColoriFinestra(*this, PanelPulsanti);
  ScalaFinestraZoom(*this);
}

// Derives the window's state from the boxes alone, so it can be called at any moment and as often
// as needed once the controls exist.
void TFormInvDat::AggiornaCopiaAssistenza() {
  const SceltaCopiaAssistenza s = Leggi();
  const bool documenti = s.preventivi || s.ddtVendita || s.fattureVendita || s.ordiniVendita ||
                         s.ordiniAcquisto || s.ddtAcquisto || s.fattureAcquisto;
  const bool qualcuna = s.tutti || s.articoli || s.clienti || s.fornitori || s.personale ||
                        s.estrattoClienti || s.estrattoFornitori || documenti ||
                        s.primaNotaMagazzino || s.primaNotaContabile || s.moduliEtichette ||
                        s.moduliDocumenti || s.produzione || s.altriDati;
  // The year must be above 0 even when no document is chosen and the year is hidden. With only
  // Articoli ticked and 2024 as the year the button is enabled; with nothing ticked it is
  // disabled.
  BitBtn1->setEnabled(s.anno > 0 && qualcuna);
  LabelAnno->setVisible(documenti);
  SpinEdit1->setVisible(documenti);
  // The full copy makes the single choices meaningless, so the whole group goes away, and the year
  // row inside it too, whatever its own visibility.
  GroupBox1->setVisible(!s.tutti);
}

// Common slot of the boxes and the year; the clicked state and the new value are not needed, since
// the refresh reads the controls.
void TFormInvDat::CheckBox_tuttiClick() {
  AggiornaCopiaAssistenza();
}

// The four heading slots follow one pattern: invert the boxes of the group, then refresh, because
// boxes changed by code do not emit clicked.
void TFormInvDat::Label2Click() {
  InvertiGruppoCaselle({CheckBoxArticoli, CheckBoxClienti, CheckBoxFornitori, CheckBoxPersonale});
  AggiornaCopiaAssistenza();
}

void TFormInvDat::Label3Click() {
  InvertiGruppoCaselle({CheckBoxEcClienti, CheckBoxEcFornitori});
  AggiornaCopiaAssistenza();
}

void TFormInvDat::Label4Click() {
  InvertiGruppoCaselle(
      {CheckBoxPreventivi, CheckBoxDdtVendita, CheckBoxFattureVendita, CheckBoxOrdiniVendita});
  AggiornaCopiaAssistenza();
}

void TFormInvDat::Label7Click() {
  InvertiGruppoCaselle({CheckBoxOrdiniAcquisto, CheckBoxDdtAcquisto, CheckBoxFattureAcquisto});
  AggiornaCopiaAssistenza();
}

// Only records the request and closes the window. The copy starts in ApriCopiaDatiAssistenza after
// the modal loop has ended, so the wait message does not appear over this window.
void TFormInvDat::BitBtn1Click() {
  creaPremuto = true;
  accept();
}

void TFormInvDat::BitBtn2Click() {
  reject();
}

// The window lives on the stack, so its controls can still be read after it has closed and are
// destroyed on return.
bool ApriCopiaDatiAssistenza(int annoDocumento) {
  TFormInvDat finestra;
  finestra.BitBtn1->setText(QStringLiteral("Crea Cartella :  ") + NomeCartellaAssistenza());
  SceltaCopiaAssistenza scelta;
  // The year of the person's document; before any document was opened, the working year.
  scelta.anno = annoDocumento >= 1 ? annoDocumento : AnnoLavoro;
  // The order matters: the refresh reads what Riempi has just set. Since scelta has no flag set,
  // the window opens with the create button disabled.
  finestra.Riempi(scelta);
  finestra.AggiornaCopiaAssistenza();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // Closing the window in any way other than the create button leaves creaPremuto false, and
  // nothing is copied.
  if (!finestra.creaPremuto) return false;
  // The copy builds its masks from the chosen year and types without touching the current
  // document: its year and type stay as they were.
  CreaCartellaAssistenza(finestra.Leggi());
  // Opens the temporary folder rather than the new one, so that the person sees the new folder
  // itself and can compress it with a right click, as step 3 of the window explains.
  EsploraCartella(DirTmp);
  return true;
}

}  // namespace qo
