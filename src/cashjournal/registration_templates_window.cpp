// The list window of the registration lines ("Elenco Descrizioni", "Riepilogo Registrazioni"):
// view, filter, search, edit and pick a line of the template list or of a yearly summary.

#include "cashjournal/registration_templates.h"

#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace qo {

namespace {

using platform::CreaControllo;

// Column 0 holds the row number, so field k of a line (counted from 0) sits in column k + 1 and
// the grid has 31 columns. Loops over the fields of a row start at column 1 for this reason.
constexpr int RegTipoColonne = CampiRegistrazioneTipo + 1;

// Headings in the order of the fields in the file: entry k heads column k + 1, so "Riferimento"
// (entry 2) is in column 3. Some titles repeat, so a field is known by its position and not by its
// title.
const char* const RegTipoTitoli[CampiRegistrazioneTipo] = {
    "Tipo Operazione", "Data",   "Riferimento", "S/N imp.", "Imponibile", "Conto",    "Codice",
    "S/N iva",         "% iva",  "Imposta",     "Conto",    "Codice",     "S/N tot.", "Totale",
    "Conto",           "Codice", "S/N acc.",    "Acconto",  "Data",       "Conto",    "Codice",
    "S/N sal.",        "Saldo",  "Data",        "Conto",    "Codice",     "Agg.Pag.", "Agg.Pag.",
    "Rif.PN",          "Reg..."};

// The window keeps the whole list in copia_ and uses the grid as a view of it. Outside edit mode
// the view may be filtered; in edit mode it holds every row, because saving takes the rows from
// the grid and rewrites the file whole. Prepara must run before the window is shown, and Risultato
// is read after it has closed.
class TFormTabPnota : public FinestraModale {
 public:
  TFormTabPnota(const QString& caption, int lista)
      : FinestraModale(nullptr, "FormTabPnota", caption), lista_(lista) {
    MantieniGeometria();
    StringGrid1 = new platform::Griglia(this, "StringGrid1", RegTipoColonne, 32, 1, 0);
    CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Modifica"));
    CheckBox1->setToolTip(QStringLiteral("Consente la modifica delle descrizioni"));
    BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Duplica riga"));
    BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Canc.riga"));
    BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Salva"));
    ComboBox_Ric = CreaControllo<QComboBox>(this, "ComboBox_Ric");
    ComboBox_Ric->setEditable(true);
    ComboBox_Ric->setMinimumWidth(160);
    JvXPButton_Ric = CreaControllo<QPushButton>(this, "JvXPButton_Ric", QStringLiteral(">>"));
    JvXPButton_Ric->setEnabled(false);
    Edit_Cerca = CreaControllo<QLineEdit>(this, "Edit_Cerca");
    Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
    Button_ContRic = CreaControllo<QPushButton>(this, "Button_ContRic", QStringLiteral("Filtra"));
    BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
    Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
    Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Colonne"));
    auto* pannello = Contenitore(platform::LayoutRiga(
        {CheckBox1, BitBtn3, BitBtn4, BitBtn5, ComboBox_Ric, JvXPButton_Ric, Edit_Cerca,
         Button_ContRic, platform::Elastico{}, Button_Ordina, Button_OptCol, BitBtn1, BitBtn2}));
    ImpostaPannello(pannello);
    platform::LayoutFinestra(this, {StringGrid1, pannello});
    resize(1200, 600);

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { ModoModifica(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { DuplicaRiga(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { CancellaRiga(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
      StringGrid1->ConcludiModifica();
      // Salva must come first: clearing the box runs ModoModifica, which redraws the grid from
      // copia_, and only a successful save has put the edited rows there. After a failure the box
      // stays ticked and the edits stay in the grid.
      if (Salva()) CheckBox1->setChecked(false);
    });
    connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { Filtra(false); });
    connect(Button_ContRic, &QPushButton::clicked, this, [this] { Filtra(false); });
    connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { Cerca(1); });
    // Continues from the row below the current one. The text joins the drop-down list once; the
    // comparison is exact, so "Iva" and "iva" would be two entries.
    connect(JvXPButton_Ric, &QPushButton::clicked, this, [this] {
      const QString testo = ComboBox_Ric->currentText();
      Cerca(StringGrid1->currentRow() + 1);
      if (!testo.isEmpty() && ComboBox_Ric->findText(testo) < 0) ComboBox_Ric->addItem(testo);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Scegli(); });
    // A double click picks the row only outside edit mode, and never on the heading row.
    connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
      if (!CheckBox1->isChecked() && riga >= 1) Scegli();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button_Ordina, &QPushButton::clicked, this, [this] {
      OrdinaGriglia(*StringGrid1, QStringLiteral("Ordina ") + windowTitle(), QString(),
                    std::max(1, StringGrid1->currentColumn()), 1, 1, UltimaRiga(), 2, 2, 2, false);
    });
    // Each click switches between widths fitted to the contents and the fixed proportions of
    // Larghezze.
    connect(Button_OptCol, &QPushButton::clicked, this, [this] {
      adatta_ = !adatta_;
      if (adatta_)
        StringGrid1->resizeColumnsToContents();
      else
        Larghezze();
    });
  }

  // The list from its file into the grid.
  void Carica() {
    for (int k = 0; k < CampiRegistrazioneTipo; ++k)
      StringGrid1->ImpostaCella(k + 1, 0, QString::fromUtf8(RegTipoTitoli[k]));
    StringGrid1->ImpostaCella(0, 0, QStringLiteral("N."));
    const QString percorso = PercorsoElencoRegistrazioni(lista_);
    QList<QStringList> blocchi;
    int dichiarati = 0;
    bool erroreNumero = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is not tested: a file that cannot be read gives no blocks, and the window opens
    // with an empty list.
    LeggiElencoRegistrazioni(percorso, blocchi, dichiarati, erroreNumero);
    int duplicati = 0;
    // Only the template list is merged by kind. In a yearly summary the same kind may occur many
    // times, and each block is an operation of its own.
    QList<QStringList> righe =
        lista_ < 1 ? UnisciModelliRegistrazione(blocchi, duplicati) : blocchi;
    // The grid is sized from the blocks read as well as from the header, so that no block
    // is dropped (an appended file keeps the count of its creation).
    const int numeroRighe = std::max({32, dichiarati + 151, int(righe.size()) + 151});
    OrdinaElencoRegistrazioni(righe, lista_ >= 1);
    // The copy is taken after the sort, so the numbers shown in column 0 are positions in the
    // sorted list.
    copia_ = righe;
    StringGrid1->setRowCount(numeroRighe);
    // The wait cursor is removed before the error message, which needs the user's answer.
    QApplication::restoreOverrideCursor();
    if (erroreNumero) MostraErrore(QStringLiteral("Dati numerici errati: ") + percorso);
    Filtra(true);
    // Lines appended for a known kind leave older blocks in the file. The merged rows are already
    // at hand here, so writing them back is enough to drop the replaced blocks.
    if (lista_ < 1 && CompattaElencoRegistrazioni(duplicati, int(righe.size())))
      SalvaElencoRegistrazioni(percorso, righe);
  }

  // Grid rows 1.. from a list of rows (columns 0 numbers them).
  void MostraRighe(const QList<QStringList>& righe, const QList<int>& numeri) {
    platform::AggiornamentoGriglia aggiornamento(*StringGrid1);
    // Leaves room for new rows after the data: with 100 rows, a grid of fewer than 132 grows to
    // 251. It never shrinks here, and the loop below blanks the rows left over from a longer view.
    if (StringGrid1->rowCount() < righe.size() + 32)
      StringGrid1->setRowCount(int(righe.size()) + 151);
    const QLocale locale(QLocale::Italian);
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
      const qsizetype i = r - 1;
      const bool piena = i < righe.size();
      // A filtered row keeps its number in the full list: if only rows 4 and 9 match, column 0
      // shows 4 and 9. The empty rows after them are numbered by their grid position.
      const int numero = piena ? numeri.value(i, r) : r;
      StringGrid1->ImpostaCella(0, r, locale.toString(numero));
      for (int k = 0; k < CampiRegistrazioneTipo; ++k)
        StringGrid1->ImpostaCella(k + 1, r, piena ? righe.at(i).value(k) : QString());
    }
  }

  // Filter: every row of the copy with tutte or an empty text; otherwise the rows in which
  // any cell (the row number included) contains the text.
  void Filtra(bool tutte) {
    const QString testo = Edit_Cerca->text().toUpper();
    QList<QStringList> righe;
    QList<int> numeri;
    const QLocale locale(QLocale::Italian);
    for (qsizetype i = 0; i < copia_.size(); ++i) {
      // Edit mode lets every row through whatever the text, since a row missing from the grid
      // would be missing from the saved file.
      bool ok = tutte || testo.isEmpty() || CheckBox1->isChecked();
      if (!ok) {
        // The number is compared as it is displayed, with Italian separators: row 12345 is found
        // by "12.345" and not by "12345".
        ok = locale.toString(int(i + 1)).toUpper().contains(testo);
        for (int k = 0; !ok && k < CampiRegistrazioneTipo; ++k)
          ok = copia_.at(i).value(k).toUpper().contains(testo);
      }
      if (ok) {
        righe.append(copia_.at(i));
        numeri.append(int(i + 1));
      }
    }
    MostraRighe(righe, numeri);
  }

  // Last row with a non-blank kind, 0 when there is none. The scan goes through the whole grid, so
  // blank rows in the middle do not end the list.
  int UltimaRiga() const {
    int ultima = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
      if (!TestoVuoto(StringGrid1->Cella(1, r))) ultima = r;
    return ultima;
  }

  // Takes the rows from 1 to the last used one, including those with a blank kind in between;
  // Salva leaves these out of the copy.
  QList<QStringList> RigheGriglia() const {
    QList<QStringList> righe;
    const int ultima = UltimaRiga();
    for (int r = 1; r <= ultima; ++r) {
      QStringList campi;
      for (int k = 1; k < RegTipoColonne; ++k) campi << StringGrid1->Cella(k, r);
      righe.append(campi);
    }
    return righe;
  }

  // On failure copia_ keeps its former rows, so it goes on matching what was last read or saved.
  bool Salva() {
    const QList<QStringList> righe = RigheGriglia();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SalvaElencoRegistrazioni(PercorsoElencoRegistrazioni(lista_), righe);
    QApplication::restoreOverrideCursor();
    // The copy follows the saved rows, so that a second pass starts from them.
    if (ok) {
      copia_.clear();
      for (const QStringList& r : righe)
        if (!TestoVuoto(r.value(0))) copia_.append(r);
    }
    return ok;
  }

  // Filtra rebuilds the grid from copia_, so leaving edit mode without saving brings back the last
  // saved rows. The filter controls give way to the search controls, because edit mode does not
  // filter.
  void ModoModifica() {
    const bool modifica = CheckBox1->isChecked();
    StringGrid1->ImpostaModifica(modifica);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn3, BitBtn4, BitBtn5, ComboBox_Ric, JvXPButton_Ric})
      w->setVisible(modifica);
    Edit_Cerca->setVisible(!modifica);
    Button_ContRic->setVisible(!modifica);
    Filtra(modifica);
    if (modifica) StringGrid1->setFocus();
  }

  // Opens a gap under the current row and leaves a copy of it there. Rows after the last used one
  // are refused.
  void DuplicaRiga() {
    StringGrid1->ConcludiModifica();
    const int riga = StringGrid1->currentRow();
    const int ultima = UltimaRiga();
    if (riga < 1 || ultima < riga) return;
    // Row ultima + 1 must exist before the shift. With 32 rows and the last used one at 31, the
    // grid grows to 81.
    if (ultima + 1 >= StringGrid1->rowCount()) StringGrid1->setRowCount(ultima + 50);
    // Goes from the bottom up so that each row is read before it is overwritten: with riga 3 and
    // ultima 5 it copies 5 to 6, 4 to 5 and 3 to 4. Column 0 is not moved, so the numbering stays
    // in order.
    for (int r = ultima; r >= riga; --r)
      for (int k = 1; k < RegTipoColonne; ++k)
        StringGrid1->ImpostaCella(k, r + 1, StringGrid1->Cella(k, r));
  }

  // Moves the following rows up by one, from the top down, and blanks the last grid row, which has
  // nothing below it to copy. The file changes only when the list is saved.
  void CancellaRiga() {
    StringGrid1->ConcludiModifica();
    const int riga = StringGrid1->currentRow();
    const int ultimaGriglia = StringGrid1->rowCount() - 1;
    if (riga < 1) return;
    for (int r = riga; r < ultimaGriglia; ++r)
      for (int k = 1; k < RegTipoColonne; ++k)
        StringGrid1->ImpostaCella(k, r, StringGrid1->Cella(k, r + 1));
    for (int k = 1; k < RegTipoColonne; ++k) StringGrid1->ImpostaCella(k, ultimaGriglia, QString());
  }

  // Stops at the first matching cell at or after daRiga, row numbers included, and does not start
  // again from the top. Without a match the current cell stays where it is. The first match
  // enables ">>".
  void Cerca(int daRiga) {
    const QString testo = ComboBox_Ric->currentText();
    if (testo.isEmpty()) return;
    for (int r = std::max(1, daRiga); r < StringGrid1->rowCount(); ++r)
      for (int k = 0; k < RegTipoColonne; ++k)
        if (StringGrid1->Cella(k, r).contains(testo, Qt::CaseInsensitive)) {
          StringGrid1->setCurrentCell(r, k);
          JvXPButton_Ric->setEnabled(true);
          return;
        }
  }

  // The result is built from the grid cells, so in edit mode it carries the changes just typed.
  // The heading row cannot be chosen.
  void Scegli() {
    StringGrid1->ConcludiModifica();
    const int riga = StringGrid1->currentRow();
    if (riga < 1) return;
    QStringList campi;
    for (int k = 1; k < RegTipoColonne; ++k) campi << StringGrid1->Cella(k, riga);
    risultato_ = RegistrazioneDaCampi(campi);
    if (CheckBox1->isChecked()) Salva();
    accept();
  }

  // The first four columns share the visible width and the others go beyond it. With w = 1000 they
  // get 60, 520, 120 and 300; columns 4 onwards get 120 each.
  void Larghezze() {
    const int w = std::max(600, StringGrid1->viewport()->width());
    const int data = w * 12 / 100;
    StringGrid1->ImpostaLarghezzaColonna(0, w * 6 / 100);
    StringGrid1->ImpostaLarghezzaColonna(2, data);
    StringGrid1->ImpostaLarghezzaColonna(3, w * 30 / 100);
    StringGrid1->ImpostaLarghezzaColonna(1, std::max(60, w - w * 6 / 100 - data - w * 30 / 100));
    for (int k = 4; k < RegTipoColonne; ++k) StringGrid1->ImpostaLarghezzaColonna(k, data);
  }

  // ModoModifica is called directly because the box starts unticked: setChecked(false) then
  // changes nothing and sends no signal.
  void Prepara() {
    Carica();
    CheckBox1->setChecked(false);
    ModoModifica();
    ImpostaAspettoGriglia(*StringGrid1);
    Larghezze();
    StringGrid1->setCurrentCell(1, 1);
    if (!Edit_Cerca->isHidden())
      Edit_Cerca->setFocus();
    else
      StringGrid1->setFocus();
  }

  QString Risultato() const { return risultato_; }

  platform::Griglia* StringGrid1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QComboBox* ComboBox_Ric;
  QPushButton* JvXPButton_Ric;
  QLineEdit* Edit_Cerca;
  QPushButton* Button_ContRic;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button_Ordina;
  QPushButton* Button_OptCol;

 private:
  // Below 1 the template list, otherwise a yearly summary; it decides the file, the merge and the
  // sort order.
  int lista_;
  bool adatta_ = false;
  // The rows as last loaded or saved, in sorted order after loading; the source of each filter.
  QList<QStringList> copia_;
  // Stays empty unless Scegli ran, which is how the caller recognises a window closed without a
  // choice.
  QString risultato_;
};

}  // namespace

QString ScegliRegistrazioneTipo(const QString& caption, int lista) {
  QString titolo;
  PrefissoCaption(caption, titolo);
  TFormTabPnota finestra(titolo, lista);
  finestra.Prepara();
  platform::MostraModale(finestra);
  return finestra.Risultato();
}

}  // namespace qo
