/*
 * Runs one dialog in three modes and applies the confirmed choice to the fourth registry,
 * ArchivioContatti. ApriDuplicaArchivio checks the rights, shows the window and, only after OK,
 * calls the rename, duplicate or copy operation; it then reloads the registry under the resulting
 * name and saves its options. The window itself writes no archive: it gathers two names, a check
 * box and, in mode 3, a table that pairs destination fields with origin fields. The flag
 * nomiCambiati_ links these parts: a changed name sets it, building the table clears it, and in
 * mode 3 OK stays hidden while it is set.
 */
#include "admin/archive_rename_window.h"

#include "admin/archive_rename.h"
#include "admin/registry_tools.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

namespace {

// The module of the archive tools in the access rights.
constexpr int ModuloArchiviDupl = 16;

// The texts of one mode, held as UTF-8 and converted with fromUtf8 where they are used. casella is
// empty for mode 1, where the check box is hidden.
struct TestiModoDupl {
  const char* caption;
  const char* tab;
  const char* titolo;
  const char* origine;
  const char* destinazione;
  const char* casella;
  const char* help;
};

// Modes count from 1 and the table from 0, so mode 2 reads entry 1. The clamp keeps the index
// inside the table: 0 gives the first entry and 7 the last.
const TestiModoDupl& TestiDupl(int modo) {
  static const TestiModoDupl testi[3] = {
      {"Rinomina Archivio", "Rinomina", "Cambio Nome Archivio",
       " Archivio a cui si vuole cambiare il nome ", " Nuovo nome da dare all'archivio ", "",
       "archivi2\\rinomina_archivio.html"},
      {"Duplica Archivio", "Duplica", "Duplica Struttura Archivio", " Archivio da Duplicare ",
       " Nuovo Archivio ", "Duplica anche gli elementi dell'archivio",
       "archivi2\\duplica_archivio.html"},
      {"Esporta Archivio", "Archivi", "Esporta Elementi su un altro archivio", " Archivio Origine ",
       " Archivio Destinazione ", "Utilizzare lo stesso codice interno dell'archivio origine",
       "archivi2\\copia_elementi_archivio.html"},
  };
  return testi[std::clamp(modo, 1, 3) - 1];
}

// Gives the field's name followed by its length, such as "Nome (30)". n is a field number counted
// from 1 and is not checked here, so callers must keep it within the archive's Arita.
QString CampoConLunghezza(const RecArchivio* a, int n) {
  const INF_CAMPI& c = a->DatiCampi[std::size_t(n)];
  return c.NomeCampo + QStringLiteral(" (") + QString::number(c.LunghCampo) + u')';
}

// The fourth registry read again under its archive name, as the start-up reads it.
void RicaricaQuartoRegistro() {
  if (ArchivioContatti == nullptr) return;
  NomeArchivioContatti = ArchivioContatti->NOME_ARCH7;
  // The third argument is true when the program works alone or this station is the server.
  // CorrispondenzaCampi passes false there for its temporary copy.
  CaricaArchivio(ArchivioContatti, ArchivioContatti->NOME_ARCH7, !ModoRete || PostazioneServer,
                 false);
}

}  // namespace

// The mode is clamped before it is stored, so the other methods can compare modo_ with 1, 2 and 3
// without checking it again. The origin's name is filled in before the signals are connected, and
// the buttons are therefore set explicitly at the end.
TFormDuplicaArch::TFormDuplicaArch(int modo, QWidget* genitore)
    : FinestraModale(genitore, "TFormDuplicaArch", QString()), modo_(std::clamp(modo, 1, 3)) {
  using platform::CreaControllo;
  const TestiModoDupl& t = TestiDupl(modo_);
  QString caption;
  PrefissoCaption(QString::fromUtf8(t.caption), caption);
  setWindowTitle(caption);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  StaticText1 = CreaControllo<QLabel>(TabSheet1, "StaticText1", QString::fromUtf8(t.titolo));
  GroupBox1 = CreaControllo<QGroupBox>(TabSheet1, "GroupBox1", QString::fromUtf8(t.origine));
  GroupBox2 = CreaControllo<QGroupBox>(TabSheet1, "GroupBox2", QString::fromUtf8(t.destinazione));
  Edit1 = CreaControllo<QLineEdit>(GroupBox1, "Edit1");
  Edit2 = CreaControllo<QLineEdit>(GroupBox2, "Edit2");
  Button1n = CreaControllo<QPushButton>(GroupBox1, "Button1n", QStringLiteral("Sfoglia"));
  Button2n = CreaControllo<QPushButton>(GroupBox2, "Button2n", QStringLiteral("Sfoglia"));
  platform::LayoutFinestra(GroupBox1, {platform::LayoutRiga({Edit1, Button1n})});
  platform::LayoutFinestra(GroupBox2, {platform::LayoutRiga({Edit2, Button2n})});
  CheckBox1 = CreaControllo<QCheckBox>(TabSheet1, "CheckBox1", QString::fromUtf8(t.casella));
  platform::LayoutFinestra(TabSheet1,
                           {StaticText1, GroupBox1, GroupBox2, CheckBox1, platform::Elastico{}});
  StringGrid1 = new platform::Griglia(TabSheet2, "StringGrid1", 4, 2, 1, 1);
  StringGrid2 = new platform::Griglia(TabSheet2, "StringGrid2", 2, 2, 1, 1);
  // Only the number in column 3 counts as input: LeggiCorrispondenza reads that column alone, and
  // ControllaRiga rewrites column 2 from it.
  StringGrid1->ImpostaModifica(true);
  platform::LayoutFinestra(TabSheet2, {platform::LayoutRiga({StringGrid1, StringGrid2})});
  PageControl1->addTab(TabSheet1, QString::fromUtf8(t.tab));
  PageControl1->addTab(TabSheet2, QStringLiteral("Campi"));
  BitBtn1n = CreaControllo<QPushButton>(this, "BitBtn1n", QStringLiteral("OK"));
  BitBtn2n = CreaControllo<QPushButton>(this, "BitBtn2n", QStringLiteral("Annulla"));
  BitBtn3n =
      CreaControllo<QPushButton>(this, "BitBtn3n", QStringLiteral("Corrispondenza fra i campi"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Help"));
  auto* pannello = Contenitore(platform::RigaPulsanti({JvXPButton6, BitBtn3n, BitBtn1n, BitBtn2n}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  resize(720, 480);

  // Headings of the two grids.
  StringGrid1->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid1->ImpostaCella(1, 0, QStringLiteral("Nel campo ..."));
  StringGrid1->ImpostaCella(2, 0, QStringLiteral("copiare il campo"));
  StringGrid1->ImpostaCella(3, 0, QStringLiteral("N."));
  StringGrid2->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid2->ImpostaCella(1, 0, QStringLiteral("Nome campo"));

  // Preparation by mode.
  CheckBox1->setVisible(modo_ != 1);
  PageControl1->setTabVisible(1, modo_ == 3);
  QString origine;
  if (ArchivioContatti) NomeFileTitolo(ArchivioContatti->NOME_ARCH7, origine);
  Edit1->setText(origine);
  // In mode 3 the origin is always the registry in memory, whose elements were marked before the
  // window opened, so its name cannot be changed. The destination can then be set only with its
  // browse button.
  Edit1->setReadOnly(modo_ == 3);
  Button1n->setVisible(modo_ != 3);
  Edit2->setReadOnly(modo_ == 3);
  for (QLineEdit* e : {Edit1, Edit2})
    e->setBackgroundRole(e->isReadOnly() ? QPalette::Button : QPalette::Base);

  connect(BitBtn1n, &QPushButton::clicked, this, &TFormDuplicaArch::BitBtn1Click);
  connect(BitBtn2n, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3n, &QPushButton::clicked, this,
          [this] { PageControl1->setCurrentWidget(TabSheet2); });
  connect(JvXPButton6, &QPushButton::clicked, this,
          [this] { ApriHelp(QString::fromUtf8(TestiDupl(modo_).help)); });
  connect(Button1n, &QPushButton::clicked, this, &TFormDuplicaArch::Button1Click);
  connect(Button2n, &QPushButton::clicked, this, &TFormDuplicaArch::Button2Click);
  for (QLineEdit* e : {Edit1, Edit2}) {
    // textChanged also fires for setText, so a name set by a browse button makes the table out of
    // date just as a typed one does.
    connect(e, &QLineEdit::textChanged, this, &TFormDuplicaArch::Edit1Exit);
    connect(e, &QLineEdit::editingFinished, this, &TFormDuplicaArch::AggiornaPulsanti);
  }
  // The table is built when its tab is opened, whether by the tab itself or by BitBtn3n, which
  // merely switches to it.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    if (indice == 1) TabSheet2Show();
  });
  connect(StringGrid1, &platform::Griglia::cellClicked, this,
          [this](int, int) { StringGrid1Click(); });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab)
      ControllaRiga(StringGrid1->currentRow());
    return false;
  };
  if (modo_ == 3) {
    RecArchivio* nuovo = nullptr;
    CreaContestoArchivio(nuovo);
    destinazione_.reset(nuovo);
  }
  // In mode 3 this keeps OK hidden until the correspondence has been built at least once.
  nomiCambiati_ = true;
  AggiornaPulsanti();
  PageControl1->setCurrentIndex(0);
}

TFormDuplicaArch::~TFormDuplicaArch() {
  // The elements are released while their context still exists; the unique_ptr deletes the context
  // itself afterwards.
  if (destinazione_) LiberaElementi(destinazione_.get());
}

// The widths are set again here because they depend on the viewport, which has its real size only
// once the window is laid out.
void TFormDuplicaArch::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  ImpostaAspettoGriglia(*StringGrid2);
  ImpostaLarghezze();
}

void TFormDuplicaArch::ImpostaLarghezze() {
  // A viewport narrower than 400 counts as 400, which gives columns of 32, 160, 160 and 48. The
  // last one is what remains after 88 percent.
  const int l1 = std::max(StringGrid1->viewport()->width(), 400);
  StringGrid1->ImpostaLarghezzaColonna(0, l1 * 8 / 100);
  StringGrid1->ImpostaLarghezzaColonna(1, l1 * 40 / 100);
  StringGrid1->ImpostaLarghezzaColonna(2, l1 * 40 / 100);
  StringGrid1->ImpostaLarghezzaColonna(3, l1 - l1 * 88 / 100);
  const int l2 = std::max(StringGrid2->viewport()->width(), 200);
  StringGrid2->ImpostaLarghezzaColonna(0, l2 * 15 / 100);
  StringGrid2->ImpostaLarghezzaColonna(1, l2 - l2 * 15 / 100);
}

// Both names are compared in cleaned form, so a difference in letter case does not matter. The
// test for empty keeps a blank destination from matching a choice that was never made.
bool TFormDuplicaArch::SostituzioneConfermata() const {
  return modo_ != 3 && !destinazioneScelta_.isEmpty() &&
         NomeArchivioPulito(Edit2->text()) == destinazioneScelta_;
}

// In mode 3, once both names are present, exactly one of OK and BitBtn3n is shown: the latter
// while the table is out of date, OK afterwards.
void TFormDuplicaArch::AggiornaPulsanti() {
  const bool nomi = !TestoVuoto(Edit1->text()) && !TestoVuoto(Edit2->text());
  BitBtn1n->setVisible(nomi && !(modo_ == 3 && nomiCambiati_));
  // isHidden reports the state set by setVisible even before the window is shown. isVisible would
  // be false during the constructor's call, whatever was set.
  BitBtn3n->setVisible(modo_ == 3 && nomi && BitBtn1n->isHidden());
}

void TFormDuplicaArch::Edit1Exit() {
  nomiCambiati_ = true;
  AggiornaPulsanti();
}

// Returns the chosen file's bare name, or the name passed in when the choice is cancelled; in that
// case nomiCambiati_ is left as it is.
QString TFormDuplicaArch::ScegliArchivio(const QString& titolo, const QString& nome, bool salva) {
  int flags = 0;
  // Mode 3 adds elements to an existing archive instead of replacing it, hence the extra flag.
  if (salva) flags = SceltaFileSalva | (modo_ == 3 ? SceltaFileSenzaSostituzione : 0);
  if (!ScegliFile(titolo.trimmed(), QStringLiteral("Seleziona"), nome, flags,
                  QStringLiteral("Archivi |*.A1K"), QStringLiteral("A1K"), DirArchivi))
    return nome;
  // Needed even though Edit1Exit sets it too: choosing the same name again changes no text, so
  // textChanged would not fire.
  nomiCambiati_ = true;
  return NomeFileNudo(NomeFileScelto);
}

void TFormDuplicaArch::Button1Click() {
  Edit1->setText(ScegliArchivio(GroupBox1->title(), Edit1->text(), false));
  AggiornaPulsanti();
}

void TFormDuplicaArch::Button2Click() {
  const QString prima = Edit2->text();
  const QString scelto = ScegliArchivio(GroupBox2->title(), prima, true);
  Edit2->setText(scelto);
  if (nomiCambiati_ && !NomeFileScelto.isEmpty()) destinazioneScelta_ = NomeArchivioPulito(scelto);
  AggiornaPulsanti();
}

void TFormDuplicaArch::BitBtn1Click() {
  // ApriDuplicaArchivio looks at this flag, not at the dialog's result, to decide whether to act.
  confermato_ = true;
  accept();
}

void TFormDuplicaArch::TabSheet2Show() {
  // Going back and forth between the tabs keeps the numbers typed in the table; only a changed
  // name has it built again.
  if (modo_ == 3 && nomiCambiati_) CorrispondenzaCampi();
}

// Reads the destination into a new context and replaces the old one only if that succeeds. After a
// failed read the table and destinazione_ stay as they were, and nomiCambiati_ stays set, so OK
// remains hidden. ArchivioContatti must not be null, which ApriDuplicaArchivio checks before
// opening the window.
void TFormDuplicaArch::CorrispondenzaCampi() {
  ImpostaLarghezze();
  RecArchivio* nuovo = nullptr;
  CreaContestoArchivio(nuovo);
  std::unique_ptr<RecArchivio> contesto(nuovo);
  if (!CaricaArchivio(contesto.get(), NomeArchivioPulito(Edit2->text()), false, true)) {
    LiberaElementi(contesto.get());
    return;
  }
  // This must come before the move, which deletes the old context.
  if (destinazione_) LiberaElementi(destinazione_.get());
  destinazione_ = std::move(contesto);
  const RecArchivio* d = destinazione_.get();
  const RecArchivio* o = ArchivioContatti;
  const std::vector<int> corrispondenza = CorrispondenzaCampiPerNome(d, o);
  {
    platform::AggiornamentoGriglia aggiornamento(*StringGrid1);
    // One row is kept under the heading even when there are no fields: 12 fields give 13 rows, 0
    // fields give 2.
    StringGrid1->setRowCount(std::max(d->Arita, 1) + 1);
    StringGrid1->Modello().Svuota(1, 0);
    for (int i = 1; i <= d->Arita; ++i) {
      // 0 means that no origin field has this name; columns 2 and 3 are then left empty and the
      // field is not copied unless a number is typed.
      const int s = corrispondenza[std::size_t(i)];
      StringGrid1->Modello().ImpostaRiga(
          i, {NumeroDueCifre(i), CampoConLunghezza(d, i),
              s > 0 ? CampoConLunghezza(o, s) : QString(), s > 0 ? NumeroDueCifre(s) : QString()});
    }
  }
  {
    platform::AggiornamentoGriglia aggiornamento(*StringGrid2);
    StringGrid2->setRowCount(std::max(o->Arita, 1) + 1);
    StringGrid2->Modello().Svuota(1, 0);
    for (int s = 1; s <= o->Arita; ++s)
      StringGrid2->Modello().ImpostaRiga(s, {NumeroDueCifre(s), CampoConLunghezza(o, s)});
  }
  // Row 1, column 3: this call takes the row first, while Cella and ImpostaCella take the column
  // first.
  StringGrid1->setCurrentCell(1, 3);
  ControllaRiga(1);
  nomiCambiati_ = false;
  AggiornaPulsanti();
}

// Brings columns 2 and 3 of a row into agreement. With 12 origin fields, a typed 5 is rewritten by
// NumeroDueCifre and shows the name of field 5, while 13 clears both cells. Rows outside the table
// are ignored, so callers may pass a neighbouring row without checking it.
void TFormDuplicaArch::ControllaRiga(int riga) {
  if (riga < 1 || riga >= StringGrid1->rowCount() || ArchivioContatti == nullptr) return;
  const QString testo = StringGrid1->Cella(3, riga);
  const int n = TestoVuoto(testo) ? 0 : ConvertiInteroAvvisa(testo);
  if (n >= 1 && n <= ArchivioContatti->Arita) {
    StringGrid1->ImpostaCella(3, riga, NumeroDueCifre(n));
    StringGrid1->ImpostaCella(2, riga, CampoConLunghezza(ArchivioContatti, n));
  } else {
    StringGrid1->ImpostaCella(3, riga, QString());
    StringGrid1->ImpostaCella(2, riga, QString());
  }
}

void TFormDuplicaArch::StringGrid1Click() {
  const int r = StringGrid1->currentRow();
  // The neighbours are checked as well because the click has already moved the current row, and
  // the number just typed may be in the row above or below.
  for (int riga : {r - 1, r, r + 1}) ControllaRiga(riga);
}

// Reads the cells as they stand, without the range check of ControllaRiga. A number beyond the
// origin's fields is passed on, and CopiaElementiArchivio leaves that destination field blank.
std::vector<int> TFormDuplicaArch::LeggiCorrispondenza(bool& errore) const {
  std::vector<int> corrispondenza(MaxCampiArchivio + 1, 0);
  errore = false;
  for (int r = 1; r < StringGrid1->rowCount() && r <= MaxCampiArchivio; ++r) {
    const QString testo = StringGrid1->Cella(3, r);
    if (TestoVuoto(testo)) continue;
    bool sbagliato = false;
    const int n = ConvertiInteroFlag(testo, sbagliato);
    // A bad number turns into 0 and the reading goes on, so the other fields are still copied; the
    // caller reports the error after the copy.
    if (sbagliato) errore = true;
    corrispondenza[std::size_t(r)] = sbagliato ? 0 : n;
  }
  return corrispondenza;
}

bool ApriDuplicaArchivio(int modo) {
  if (ControllaSoloServer()) return false;
  if (!ControllaAccesso(ModuloArchiviDupl, true, true)) return false;
  if (ArchivioContatti == nullptr) return false;
  if (modo == 3) {
    // The search marks the elements that CopiaElementiArchivio will copy. Giving it up ends here,
    // before the window opens.
    if (!RicercaElementi(ArchivioContatti,
                         NomeElementiArchivio(ArchivioContatti) + QStringLiteral(" da esportare"),
                         false, true, false, false, false, false))
      return false;
  }
  // Starts as the current name, so when an operation fails, or in mode 3, the same archive is
  // loaded again below.
  QString nuovoNome = ArchivioContatti->NOME_ARCH7;
  bool articoli = false;
  bool confermato = false;
  {
    // The window lives only in this block, so it and its destination context are gone before the
    // registry is reloaded.
    TFormDuplicaArch f(modo);
    platform::MostraModale(f);
    confermato = f.Confermato();
    if (confermato) {
      const QString origine = f.Edit1->text();
      const QString destinazione = f.Edit2->text();
      switch (f.Modo()) {
        case 1:
          RinominaArchivio(origine, destinazione, f.SostituzioneConfermata(), nuovoNome);
          break;
        case 2:
          // Taken from the origin's name in capitals, so "Articoli2" gives true; it is stored in
          // the duplicate's options after the reload.
          articoli = NomeArchivioPulito(origine).contains(QStringLiteral("ARTIC"));
          DuplicaArchivio(origine, destinazione, f.CheckBox1->isChecked(),
                          f.SostituzioneConfermata(), nuovoNome);
          break;
        default:
          // An empty name means that no destination has been read, and nothing is copied.
          if (f.Destinazione() != nullptr && !f.Destinazione()->NOME_ARCH7.isEmpty()) {
            bool errore = false;
            const std::vector<int> corrispondenza = f.LeggiCorrispondenza(errore);
            CopiaElementiArchivio(ArchivioContatti, f.Destinazione(), corrispondenza,
                                  f.CheckBox1->isChecked());
            SegnalaDatiErrati(errore, QString());
          }
          break;
      }
    }
  }
  if (!confermato) return false;
  // The elements are released before the name changes and the list is read again. After a rename
  // or a duplication that succeeded, the registry now points to the new name.
  LiberaElementi(ArchivioContatti);
  ArchivioContatti->NOME_ARCH7 = nuovoNome;
  RicaricaQuartoRegistro();
  // The options are changed after the reload and saved at once, so they are stored with the file
  // name that belongs to the archive now loaded.
  ArchivioContatti->DAT.NomeFArchivio7 = NomeFileArchivioCap(ArchivioContatti);
  if (modo == 2) ArchivioContatti->DAT.TipoArchArticoliOk = articoli;
  SalvaDatiArchivio(ArchivioContatti);
  // True says that the window was confirmed and the registry reloaded, whatever the operation
  // itself returned.
  return true;
}

}  // namespace qo
