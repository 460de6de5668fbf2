/*
 * Lets the person design a new archive in a two-page window and creates it after the window has
 * closed. The first page takes the name and the choice of starting fields; showing the second
 * fills the table from that choice, and edits there refresh the length label. Confirming only
 * checks the table and sets a flag. ApriCreaArchivio tests the station and the access rights, runs
 * the window, copies its rows and name before it is destroyed, and then passes them to
 * CreaArchivio with a context of its own.
 */
#include "admin/archive_creation_window.h"

#include "admin/archive_rename.h"
#include "admin/registry_tools.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_files.h"
#include "registry/services/registry_services.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace qo {

namespace {

constexpr int ModuloArchiviCrea = 16;
const QString HelpCreaArchivio = QStringLiteral("archivi2\\crea_nuovo_archivio.html");
// Rows of the table when the window opens: the 240 fields an archive holds.
constexpr int RigheTabellaCrea = MaxCampiArchivio + 1;

}  // namespace

// Builds both pages, connects the signals and then sets the starting state, so the handlers
// already find each control in place. The table is not filled here beyond its headings and row
// numbers; that waits until the second page is shown.
TFormCreaArch::TFormCreaArch(QWidget* genitore)
    : FinestraModale(genitore, "TFormCreaArch", QString()) {
  using platform::CreaControllo;
  QString caption;
  PrefissoCaption(QStringLiteral("Crea Nuovo Archivio"), caption);
  setWindowTitle(caption);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");

  GroupBox1 =
      CreaControllo<QGroupBox>(TabSheet1, "GroupBox1", QStringLiteral(" Nome Archivio da creare "));
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Button1n = CreaControllo<QPushButton>(GroupBox1, "Button1n", QStringLiteral("Sfoglia"));
  platform::LayoutFinestra(GroupBox1, {platform::LayoutRiga({Edit1, Button1n})});
  RadioGroup1 = new platform::GruppoRadio(
      TabSheet1, "RadioGroup1", QStringLiteral(" Inizializzare i Campi del nuovo archivio con: "),
      {QStringLiteral("Niente"), QStringLiteral("Indirizzo e telefono"),
       QStringLiteral("Come l’archivio ") + NomeElementiClienti(),
       QStringLiteral("I campi di un altro archivio"),
       QStringLiteral("Come l’archivio ") + NomeElementiArticoli(),
       QStringLiteral("Archivio Metel")});
  Edit2 = CreaControllo<QLineEdit>(TabSheet1, "Edit2");
  Button2n = CreaControllo<QPushButton>(TabSheet1, "Button2n", QStringLiteral("Sfoglia"));
  BitBtn3n = CreaControllo<QPushButton>(TabSheet1, "BitBtn3n", QStringLiteral("Avanti"));
  BitBtn1n = CreaControllo<QPushButton>(TabSheet1, "BitBtn1n", QStringLiteral("Annulla"));
  JvXPButton3 = CreaControllo<QPushButton>(TabSheet1, "JvXPButton3", QStringLiteral("Help"));
  platform::LayoutFinestra(
      TabSheet1, {GroupBox1, RadioGroup1, platform::LayoutRiga({Edit2, Button2n}),
                  platform::Elastico{}, platform::RigaPulsanti({JvXPButton3, BitBtn3n, BitBtn1n})});

  // Row 0 holds the headings, so the 241 rows leave 240 for fields.
  StringGrid1 = new platform::Griglia(TabSheet2, "StringGrid1", 3, RigheTabellaCrea, 1, 1);
  StringGrid1->ImpostaModifica(true);
  StringGrid1->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid1->ImpostaCella(1, 0, QStringLiteral("Descrizione"));
  StringGrid1->ImpostaCella(2, 0, QStringLiteral("Lungh."));
  Label3 = CreaControllo<QLabel>(TabSheet2, "Label3");
  Label3->setToolTip(QStringLiteral(
      "Valori max: 27-50-100-130-160-190-220-254-384-508-638-762-892-1016-1524-2032-3048-4064-"
      "5588-7620-10160-12700-14986"));
  Button1_Canc = CreaControllo<QPushButton>(TabSheet2, "Button1_Canc", QStringLiteral("X"));
  Button1_Canc->setToolTip(QStringLiteral("Cancella Riga"));
  Button_Inc = CreaControllo<QPushButton>(TabSheet2, "Button_Inc", QStringLiteral("Incolla"));
  Button_Inc->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  BitBtn4n = CreaControllo<QPushButton>(TabSheet2, "BitBtn4n", QStringLiteral("Indietro"));
  BitBtn5n = CreaControllo<QPushButton>(TabSheet2, "BitBtn5n", QStringLiteral("Crea"));
  BitBtn2n = CreaControllo<QPushButton>(TabSheet2, "BitBtn2n", QStringLiteral("Annulla"));
  JvXPButton6 = CreaControllo<QPushButton>(TabSheet2, "JvXPButton6", QStringLiteral("Help"));
  platform::LayoutFinestra(
      TabSheet2,
      {platform::LayoutRiga({Button1_Canc, Button_Inc, Label3, platform::Elastico{}}), StringGrid1,
       platform::RigaPulsanti({JvXPButton6, BitBtn4n, BitBtn5n, BitBtn2n})});
  PageControl1->addTab(TabSheet1, QStringLiteral("Dati"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Campi"));
  platform::LayoutFinestra(this, {PageControl1});
  resize(640, 560);

  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    StringGrid1->ImpostaCella(0, r, QString::number(r));

  connect(Button1n, &QPushButton::clicked, this, &TFormCreaArch::Button1Click);
  connect(Button2n, &QPushButton::clicked, this, &TFormCreaArch::Button2Click);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormCreaArch::AggiornaPulsanti);
  connect(Edit2, &QLineEdit::textChanged, this, &TFormCreaArch::AggiornaPulsanti);
  // Unprintable characters are dropped when the person leaves the box or presses Enter, not at
  // each key. If the text changes, textChanged fires again and refreshes the buttons.
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(SoloStampabili(Edit1->text())); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, &TFormCreaArch::AggiornaPulsanti);
  connect(BitBtn3n, &QPushButton::clicked, this,
          [this] { PageControl1->setCurrentWidget(TabSheet2); });
  connect(BitBtn4n, &QPushButton::clicked, this,
          [this] { PageControl1->setCurrentWidget(TabSheet1); });
  // Both the "Avanti" button and a click on the tab itself end here, so the table is filled
  // whichever way the person reaches the page.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    if (indice == 1) TabSheet2Show();
  });
  connect(BitBtn5n, &QPushButton::clicked, this, &TFormCreaArch::BitBtn5Click);
  // Cancelling does not set confermato_, so ApriCreaArchivio creates nothing.
  for (QPushButton* b : {BitBtn1n, BitBtn2n})
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* b : {JvXPButton3, JvXPButton6})
    connect(b, &QPushButton::clicked, this, [] { ApriHelp(HelpCreaArchivio); });
  connect(Button1_Canc, &QPushButton::clicked, this, [this] {
    EliminaRigaCampo();
    AggiornaEtichettaLunghezza();
  });
  connect(Button_Inc, &QPushButton::clicked, this, [this] {
    // The row numbers and the label are rewritten after a paste, since neither follows changes in
    // the table by itself.
    IncollaInGriglia(*StringGrid1, false, 1, 2);
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
      StringGrid1->ImpostaCella(0, r, QString::number(r));
    AggiornaEtichettaLunghezza();
  });
  // Corrects a length when Enter or Tab is pressed in the length column: 1200 becomes 999 and 0
  // becomes 1. Text that is not a number is reported and left in the cell, and a blank stays
  // blank. A cell left with the mouse is not corrected here; CreaArchivio applies the same limits
  // when it writes.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab) &&
        StringGrid1->currentColumn() == 2) {
      const int r = StringGrid1->currentRow();
      const QString testo = StringGrid1->Cella(2, r);
      if (!TestoVuoto(testo)) {
        bool errore = false;
        const int n = ConvertiInteroFlag(testo, errore);
        if (errore)
          SegnalaDatiErrati(true, QString());
        else
          StringGrid1->ImpostaCella(2, r, QString::number(std::clamp(n, 1, 999)));
      }
      AggiornaEtichettaLunghezza();
    }
    return false;
  };

  // The fourth registry's current archive is proposed as the one to copy, though its box stays
  // hidden until that choice is selected.
  if (ArchivioContatti) Edit2->setText(ArchivioContatti->NOME_ARCH7);
  RadioGroup1->ImpostaItemIndex(1);
  AggiornaPulsanti();
  PageControl1->setCurrentIndex(0);
}

void TFormCreaArch::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  ImpostaLarghezze();
}

void TFormCreaArch::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  ImpostaLarghezze();
}

// The two outer columns take 15 percent each and the middle one the remainder, so integer rounding
// leaves no gap: a width of 605 gives 90, 425 and 90. Below 300 the widths are worked out as for
// 300.
void TFormCreaArch::ImpostaLarghezze() {
  const int l = std::max(StringGrid1->viewport()->width(), 300);
  StringGrid1->ImpostaLarghezzaColonna(0, l * 15 / 100);
  StringGrid1->ImpostaLarghezzaColonna(1, l - 2 * (l * 15 / 100));
  StringGrid1->ImpostaLarghezzaColonna(2, l * 15 / 100);
}

QString TFormCreaArch::NomeArchivio() const {
  return NomeArchivioPulito(Edit1->text());
}

// Returns the whole table, blank rows included; UltimaRigaConNome later decides where it ends. Row
// r of the table is element r - 1, since the heading row is skipped.
std::vector<RigaCampoNuovo> TFormCreaArch::Righe() const {
  std::vector<RigaCampoNuovo> righe;
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    righe.push_back({StringGrid1->Cella(1, r), StringGrid1->Cella(2, r)});
  return righe;
}

// Index 3 is the choice that copies another archive, the only one that needs a second name. The
// buttons to go on and to create appear only when the names needed are present, and the new name
// is judged after cleaning, so text that cleans to nothing does not count.
void TFormCreaArch::AggiornaPulsanti() {
  const bool altro = RadioGroup1->ItemIndex() == 3;
  Edit2->setVisible(altro);
  Button2n->setVisible(altro);
  const bool pronto = !NomeArchivio().isEmpty() && (!altro || !TestoVuoto(Edit2->text()));
  BitBtn3n->setVisible(pronto);
  BitBtn5n->setVisible(pronto);
}

void TFormCreaArch::Button1Click() {
  if (!ScegliFile(QStringLiteral("Nome Nuovo Archivio"), QStringLiteral("OK"), Edit1->text(),
                  SceltaFileSalva, QStringLiteral("Archivi |*.A1K"), QStringLiteral("A1K"),
                  DirArchivi))
    return;
  const QString nome = NomeFileNudo(NomeFileScelto);
  // A main archive's name is refused before the box changes, so the earlier name stays.
  if (ArchivioPrincipale(nome, true)) return;
  Edit1->setText(nome);
  // Remembers the name as picked, cleaned in the same way as NomeArchivio() so that the two can be
  // compared on creation. If the person then types a different name, they no longer match.
  sceltaConfermata_ = NomeArchivioPulito(nome);
  AggiornaPulsanti();
}

void TFormCreaArch::Button2Click() {
  if (!ScegliFile(QStringLiteral("Archivio da duplicare"), QStringLiteral("Duplica"), Edit2->text(),
                  0, QStringLiteral("Archivi |*.A1K"), QStringLiteral("A1K"), DirArchivi))
    return;
  Edit2->setText(NomeFileNudo(NomeFileScelto));
  AggiornaPulsanti();
}

// Replaces the table with the fields of the current choice. It runs each time the second page is
// shown, so going back to the first page and forward again discards edits made in the table.
void TFormCreaArch::InizializzaCampiNuovoArchivio() {
  const std::vector<RigaCampoNuovo> campi =
      CampiInizialiNuovoArchivio(RadioGroup1->ItemIndex(), Edit2->text());
  platform::AggiornamentoGriglia aggiornamento(*StringGrid1);
  // The table never drops below its opening size: 95 article fields need 96 rows with the heading,
  // and it still gets 241.
  StringGrid1->setRowCount(std::max(RigheTabellaCrea, int(campi.size()) + 1));
  StringGrid1->Modello().Svuota(1, 1);
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    StringGrid1->ImpostaCella(0, r, QString::number(r));
  for (std::size_t i = 0; i < campi.size(); ++i) {
    StringGrid1->ImpostaCella(1, int(i) + 1, campi[i].nome);
    StringGrid1->ImpostaCella(2, int(i) + 1, campi[i].lunghezza);
  }
}

// The error flag is ignored on purpose of display only: a bad length is left out of the sum, and
// the message comes from ControllaLunghezzaRecord on creation.
void TFormCreaArch::AggiornaEtichettaLunghezza() {
  bool errore = false;
  Label3->setText(TestoLunghezzaRecord(SommaLunghezzeCampi(Righe(), errore)));
}

// Moves names and lengths up one row from the current one and blanks the last, leaving the row
// numbers alone. Deleting row 3 puts row 4 in its place, and row 3 stays current, so pressing
// again removes the next field.
void TFormCreaArch::EliminaRigaCampo() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  const int ultima = StringGrid1->rowCount() - 1;
  // Going downwards matters: each row is copied from the one below before that one is overwritten.
  for (int r = riga; r < ultima; ++r) {
    StringGrid1->ImpostaCella(1, r, StringGrid1->Cella(1, r + 1));
    StringGrid1->ImpostaCella(2, r, StringGrid1->Cella(2, r + 1));
  }
  StringGrid1->ImpostaCella(1, ultima, QString());
  StringGrid1->ImpostaCella(2, ultima, QString());
  StringGrid1->setCurrentCell(std::max(riga, 1), StringGrid1->currentColumn());
}

void TFormCreaArch::TabSheet2Show() {
  InizializzaCampiNuovoArchivio();
  AggiornaEtichettaLunghezza();
  // The name may have been typed instead of picked, so the main archive test is made here as well.
  BitBtn5n->setEnabled(!ArchivioPrincipale(NomeArchivio(), false));
}

void TFormCreaArch::BitBtn5Click() {
  // Ends an open cell edit first, so that the value being typed is among the rows checked below.
  StringGrid1->ConcludiModifica();
  AggiornaEtichettaLunghezza();
  if (!ControllaLunghezzaRecord(Righe())) return;
  // Creating over an existing archive (or over another file of the program) is asked, or
  // refused, before the window closes, so that "No" leaves the person in the window.
  if (UltimaRigaConNome(Righe()) > 0 &&
      !DestinazioneArchivioAccettata(NomeArchivio(), NomeArchivio() == sceltaConfermata_))
    return;
  // Set before the window closes, because ApriCreaArchivio reads it once the modal run returns.
  confermato_ = true;
  accept();
}

// Answers true only when the person confirmed and CreaArchivio succeeded. A confirmed table
// without names also gives true, as CreaArchivio has nothing to write then.
bool ApriCreaArchivio() {
  if (ControllaSoloServer()) return false;
  if (!ControllaAccesso(ModuloArchiviCrea, true, true)) return false;
  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  // The context is owned here from now on and is deleted on leaving the function.
  std::unique_ptr<RecArchivio> contesto(nuovo);
  bool confermato = false;
  std::vector<RigaCampoNuovo> righe;
  QString nome;
  {
    // The inner block destroys the window before any file is written, so the results are copied
    // out of it first.
    TFormCreaArch f;
    platform::MostraModale(f);
    confermato = f.Confermato();
    righe = f.Righe();
    nome = f.NomeArchivio();
  }
  bool creato = true;
  if (confermato) creato = CreaArchivio(contesto.get(), nome, righe);
  // Runs after a cancelled or failed creation too, while the context still exists.
  LiberaElementi(contesto.get());
  return confermato && creato;
}

}  // namespace qo
