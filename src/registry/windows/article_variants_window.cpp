/*
 * Collects the sizes and colours of an article in a dialog and turns them into new article
 * records. The work grid StringGridk2_Tgl is either a full table, one variant per row, or a
 * reduced one crossing sizes with colours; StringGridk1_Arc holds the prepared records, one column
 * per field, with the template article in row 0. PreparaInsMis must come first, since it binds the
 * archive and sizes the grids; InserisciMisureColori then shows the dialog and, on OK, completes
 * the prepared rows. CreaArticoliVarianti finally reads those rows and saves them. All steps share
 * the single window FormInsMis.
 */
#include "registry/windows/article_variants_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace qo {

// Null until FinestraInsMis builds the window and again after AzzeraStatoInsMis.
// TestiArticoliVarianti tests it directly, so asking for the variants does not create a window.
TFormInsMis* FormInsMis = nullptr;

namespace {

using platform::CreaControllo;

constexpr int NumeroTaglia = 50;
constexpr int NumeroColore = 51;
constexpr int RigheIniziali = 101;
constexpr int LunghezzaMassimaCodice = 35;
constexpr int LunghezzaMassimaDescrizione = 160;
// Joins the two parts of a preview and keeps a marked cell from being empty: even when both parts
// are cut to nothing the cell holds "-", and emptiness is what tells an unmarked combination.
const QString Contrassegno = QStringLiteral("-");

QSpinBox* CampoNumeroVariante(QWidget* genitore, const char* nome) {
  auto* s = CreaControllo<QSpinBox>(genitore, nome);
  s->setRange(0, 999);
  return s;
}

// Returns 0 when the archive has no such field in 1..Arita. Callers test for that before indexing
// DatiCampi or using p - 1 as a grid column.
int PosizioneCampo(const RecArchivio* a, int numero) {
  const int p = NumCampoAttivo(a, numero);
  return a && p >= 1 && p <= a->Arita ? p : 0;
}

// The values of a field's lookup table (with the table suffix); count + 1 entries at least 2
// and at most 3000, the first empty (the title cell).
QStringList VociTabella(const RecArchivio* a, int posizione, const QString& suffisso) {
  // The leading empty entry makes an index in the list equal to its row or column in the reduced
  // table, where index 0 is the title.
  QStringList voci = {QString()};
  if (posizione > 0) {
    QString elenco = ValoriTabella(a->DatiCampi[std::size_t(posizione)].NFTAB.trimmed() + suffisso);
    while (!elenco.isEmpty() && voci.size() < 3000) voci << CampoSuccessivo(elenco);
  }
  // Without a table there is still one blank entry, so the reduced table keeps a data row and
  // column besides its titles.
  if (voci.size() < 2) voci << QString();
  return voci;
}

}  // namespace

TFormInsMis& FinestraInsMis() {
  if (!FormInsMis) FormInsMis = new TFormInsMis;
  return *FormInsMis;
}

// Builds the window if needed. The reference belongs to its grid and is no longer valid after
// AzzeraStatoInsMis.
platform::ModelloGriglia& RigheVariantiPreparate() {
  return FinestraInsMis().StringGridk1_Arc->Modello();
}

void AzzeraStatoInsMis() {
  delete FormInsMis;
  // Cleared so that the next FinestraInsMis builds a new window instead of returning the deleted
  // one.
  FormInsMis = nullptr;
}

TFormInsMis::TFormInsMis(QWidget* genitore)
    : FinestraModale(genitore, "FormInsMis", QStringLiteral("Inserimento Misure e Colori")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  StringGridk2_Tgl = new platform::Griglia(this, "StringGridk2_Tgl", 3, RigheIniziali, 1, 1);
  StringGridk1_Arc = new platform::Griglia(this, "StringGridk1_Arc", 1, RigheIniziali, 1, 0);
  Button_Misure = CreaControllo<QPushButton>(this, "Button_Misure", QStringLiteral("Misure"));
  Button_Colori = CreaControllo<QPushButton>(this, "Button_Colori", QStringLiteral("Colori"));
  Button_Tutti = CreaControllo<QPushButton>(this, "Button_Tutti", QStringLiteral("Tutti"));
  Button_Tutti->setToolTip(
      QStringLiteral("Contrassegna tutte le misure e tutti i colori possibili"));
  Button_Azzera = CreaControllo<QPushButton>(this, "Button_Azzera", QStringLiteral("Azzera"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  SpinEdit1 = CampoNumeroVariante(this, "SpinEdit1");
  SpinEdit2cDa = CampoNumeroVariante(this, "SpinEdit2cDa");
  SpinEdit2cA = CampoNumeroVariante(this, "SpinEdit2cA");
  SpinEdit2tDa = CampoNumeroVariante(this, "SpinEdit2tDa");
  SpinEdit2tA = CampoNumeroVariante(this, "SpinEdit2tA");
  SpinEdit3cDa = CampoNumeroVariante(this, "SpinEdit3cDa");
  SpinEdit3cA = CampoNumeroVariante(this, "SpinEdit3cA");
  SpinEdit3tDa = CampoNumeroVariante(this, "SpinEdit3tDa");
  SpinEdit3tA = CampoNumeroVariante(this, "SpinEdit3tA");

  auto* articoli = new QWidget(this);
  articoli->setLayout(platform::LayoutColonna(
      {StringGridk2_Tgl, platform::LayoutRiga({Button_Misure, Button_Colori, Button_Tutti,
                                               Button_Azzera, platform::Elastico{}})}));
  const auto testo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  auto* parametri = new QWidget(this);
  parametri->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga(
           {testo("Prima di passare alla riga successiva digitare i dati  fino alla colonna"),
            SpinEdit1, platform::Elastico{}}),
       platform::LayoutRiga({testo("Caratteri da riportare nel codice dell'articolo:   da"),
                             SpinEdit2cDa, testo(" a "), SpinEdit2cA, testo("per il campo Colore "),
                             platform::Elastico{}}),
       platform::LayoutRiga({testo("Caratteri da riportare nel codice dell'articolo:   da"),
                             SpinEdit2tDa, testo(" a "), SpinEdit2tA, testo("per il campo Taglia"),
                             platform::Elastico{}}),
       platform::LayoutRiga({testo("Caratteri da riportare nella descrizione dell'articolo:   da"),
                             SpinEdit3cDa, testo(" a "), SpinEdit3cA, testo("per il campo Colore "),
                             platform::Elastico{}}),
       platform::LayoutRiga({testo("Caratteri da riportare nella descrizione dell'articolo:   da"),
                             SpinEdit3tDa, testo(" a "), SpinEdit3tA, testo("per il campo Taglia"),
                             platform::Elastico{}}),
       platform::Elastico{}}));
  auto* debug = new QWidget(this);
  debug->setLayout(platform::LayoutColonna({StringGridk1_Arc}));
  PageControl1->addTab(articoli, QStringLiteral("Articoli da inserire"));
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));
  PageControl1->addTab(debug, QStringLiteral("Debug"));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  resize(900, 560);

  // Confermata is the only trace of OK that InserisciMisureColori reads; Annulla closes the dialog
  // and leaves it false.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Confermata = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Azzera, &QPushButton::clicked, this, &TFormInsMis::Azzera);
  connect(Button_Tutti, &QPushButton::clicked, this, &TFormInsMis::SegnaTutti);
  // With no current row, or with the title row current, the choice goes to the first data row.
  connect(Button_Misure, &QPushButton::clicked, this,
          [this] { ScegliDaTabellaColonna(1, std::max(StringGridk2_Tgl->currentRow(), 1)); });
  connect(Button_Colori, &QPushButton::clicked, this,
          [this] { ScegliDaTabellaColonna(2, std::max(StringGridk2_Tgl->currentRow(), 1)); });
  // The same grid serves both tables: in the reduced one a click switches a combination, in the
  // full one a double click opens the lookup table. Clicks on titles are refused by the called
  // methods.
  connect(StringGridk2_Tgl, &platform::Griglia::cellClicked, this, [this](int riga, int colonna) {
    if (Ridotta) InvertiCombinazione(colonna, riga);
  });
  connect(StringGridk2_Tgl, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int colonna) {
            if (!Ridotta) ScegliDaTabellaColonna(colonna, riga);
          });
  StringGridk2_Tgl->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return TastoCella(tasto);
  };
  StringGridk2_Tgl->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    int testo = 0;
    if (!Ridotta && (colonna == 1 || colonna == 2)) {
      sfondo = CambiaLuminosita(sfondo, -6);
      testo = colonna == 1 ? 0x800000 : 0x0000FF;
    }
    // A cell with text is a chosen combination, so its background is set apart from the rest of
    // the row.
    if (Ridotta && riga > 0 && colonna > 0 && !StringGridk2_Tgl->Cella(colonna, riga).isEmpty())
      sfondo = CambiaLuminosita(sfondo, -12);
    DisegnaCellaGrigliaJv(*StringGridk2_Tgl, colonna, riga, riga == 0 || (Ridotta && colonna > 0),
                          false, a, sfondo, testo, -1);
  };
}

// Columns 1 and 2 are the size and the colour; from 3 on, a column follows the archive's own list
// of active fields, so column 3 is entry 1 of that list. 0 means that no field stands behind the
// column, and every caller must test for it.
int TFormInsMis::PosizioneColonna(int colonna) const {
  if (colonna == 1) return PosizioneTaglia;
  if (colonna == 2) return PosizioneColore;
  const int k = colonna - 2;
  if (!Archivio || k < 1 || k > Archivio->AritaAtt2_0Ana1Ric[0] || k > MaxCampiArchivio) return 0;
  return Archivio->DatiCampi[std::size_t(k)].CorrDaAttANum21_0Ana1Ric[0];
}

// Uses the code's parameters, not those of the description. The text is only a mark for the user:
// CopiaInPreparate looks at whether the cell is empty and rebuilds the values from the titles.
QString TFormInsMis::Anteprima(int colonna, int riga) const {
  const QString taglia = StringGridk2_Tgl->Cella(colonna, 0);
  const QString colore = StringGridk2_Tgl->Cella(0, riga);
  return ParteVariante(taglia, SpinEdit2tDa->value(), SpinEdit2tA->value()) + Contrassegno +
         ParteVariante(ColoreSenzaCommento(colore), SpinEdit2cDa->value(), SpinEdit2cA->value());
}

// Sets the size and titles of both grids for the chosen table and drops what they held. Archivio,
// Ridotta, the two positions and Suffisso must already be set.
void TFormInsMis::Prepara() {
  RecArchivio* a = Archivio;
  platform::Griglia& k2 = *StringGridk2_Tgl;
  platform::Griglia& k1 = *StringGridk1_Arc;
  platform::AggiornamentoGriglia b2(k2);
  platform::AggiornamentoGriglia b1(k1);
  k1.setColumnCount(std::max(a->Arita, 1));
  if (!Ridotta) {
    k2.ImpostaFisse(1, 1);
    // Three more than the active fields: the row number, the size and the colour. The last two
    // exist even when the archive lacks the field, so the other columns keep their numbers.
    k2.setColumnCount(std::max(a->AritaAtt2_0Ana1Ric[0], 0) + 3);
    k2.setRowCount(RigheIniziali);
    // Both grids have the same rows in the full table, because row r of the work grid is prepared
    // row r.
    k1.setRowCount(RigheIniziali);
    k2.Modello().Svuota(0, 0);
    k2.ImpostaCella(0, 0, QStringLiteral("N."));
    k2.ImpostaCella(1, 0, PosizioneTaglia ? LeggiNomeCampo(a, PosizioneTaglia) : QString());
    k2.ImpostaCella(2, 0, PosizioneColore ? LeggiNomeCampo(a, PosizioneColore) : QString());
    for (int c = 3; c < k2.columnCount(); ++c)
      k2.ImpostaCella(c, 0, LeggiNomeCampo(a, PosizioneColonna(c)));
    NumeraRigheGriglia(k2);
    k2.ImpostaModifica(true);
  } else {
    Taglie = VociTabella(a, PosizioneTaglia, Suffisso);
    Colori = VociTabella(a, PosizioneColore, Suffisso);
    k2.ImpostaFisse(1, 1);
    k2.setColumnCount(int(Taglie.size()));
    k2.setRowCount(int(Colori.size()));
    // Room for every combination plus row 0: three sizes and two colours make a work grid of 4
    // columns by 3 rows, hence 3 x 3 + 1 = 10 rows for at most 6 variants.
    k1.setRowCount(k2.rowCount() * (k2.columnCount() - 1) + 1);
    k2.Modello().Svuota(0, 0);
    for (int c = 1; c < Taglie.size(); ++c) k2.ImpostaCella(c, 0, Taglie[c]);
    for (int r = 1; r < Colori.size(); ++r) k2.ImpostaCella(0, r, Colori[r]);
    k2.ImpostaModifica(false);
  }
  // Row 0 starts with the field names, but ScriviVariante reads it as the template article. The
  // template's values must therefore replace the names before any variant is built.
  for (int p = 1; p <= a->Arita; ++p) k1.ImpostaCella(p - 1, 0, LeggiNomeCampo(a, p));
  k1.Modello().Svuota(1, 0);
}

void TFormInsMis::RipristinaParametri() {
  // A stored 0 means not set and takes the default. MisureColonnaFino goes in as it is, because 0
  // has a meaning there: Enter then moves to the next row from any column.
  const auto valore = [](int v, int predefinito) { return v > 0 ? v : predefinito; };
  SpinEdit1->setValue(MisureColonnaFino);
  SpinEdit2cDa->setValue(valore(MisureCodColoreDa, 1));
  SpinEdit2cA->setValue(valore(MisureCodColoreA, 2));
  SpinEdit2tDa->setValue(valore(MisureCodTagliaDa, 1));
  SpinEdit2tA->setValue(valore(MisureCodTagliaA, 4));
  SpinEdit3cDa->setValue(valore(MisureDesColoreDa, 1));
  SpinEdit3cA->setValue(valore(MisureDesColoreA, 12));
  SpinEdit3tDa->setValue(valore(MisureDesTagliaDa, 1));
  SpinEdit3tA->setValue(valore(MisureDesTagliaA, 4));
}

// InserisciMisureColori calls this after Annulla as well, so changed parameters outlive a
// cancelled dialog.
void TFormInsMis::MemorizzaParametri() {
  MisureColonnaFino = SpinEdit1->value();
  MisureCodColoreDa = SpinEdit2cDa->value();
  MisureCodColoreA = SpinEdit2cA->value();
  MisureCodTagliaDa = SpinEdit2tDa->value();
  MisureCodTagliaA = SpinEdit2tA->value();
  MisureDesColoreDa = SpinEdit3cDa->value();
  MisureDesColoreA = SpinEdit3cA->value();
  MisureDesTagliaDa = SpinEdit3tDa->value();
  MisureDesTagliaA = SpinEdit3tA->value();
}

namespace {

// The code and the description of prepared row r for a size and a colour: the template first
// when the row holds nothing yet, then the two fields rebuilt.
void ScriviVariante(TFormInsMis& f, int riga, const QString& taglia, const QString& colore,
                    bool ridotta) {
  RecArchivio* a = f.Archivio;
  platform::Griglia& k1 = *f.StringGridk1_Arc;
  const int codice = PosizioneCampo(a, 1);
  const int descrizione = PosizioneCampo(a, 3);
  // With neither size nor colour ValoreVariante would return an empty text and wipe the code, so
  // the row is left alone. TestiArticoliVarianti skips such a row in the full table, since its
  // size and colour cells are blank.
  if (taglia.trimmed().isEmpty() && colore.trimmed().isEmpty()) return;
  // The template is copied only while code and description are both blank; a later rebuild of the
  // same row keeps the other fields already there.
  const bool vuota = (codice < 1 || k1.Cella(codice - 1, riga).trimmed().isEmpty()) &&
                     (descrizione < 1 || k1.Cella(descrizione - 1, riga).trimmed().isEmpty());
  if (vuota)
    for (int c = 0; c < k1.columnCount(); ++c) k1.ImpostaCella(c, riga, k1.Cella(c, 0));
  // The initialisers follow the member order of PartiVariante, size before colour, the reverse of
  // the order on the parameters page.
  const PartiVariante perCodice{f.SpinEdit2tDa->value(), f.SpinEdit2tA->value(),
                                f.SpinEdit2cDa->value(), f.SpinEdit2cA->value()};
  const PartiVariante perDescrizione{f.SpinEdit3tDa->value(), f.SpinEdit3tA->value(),
                                     f.SpinEdit3cDa->value(), f.SpinEdit3cA->value()};
  // The base is read from row 0 and not from the row itself, so rebuilding does not pile up
  // suffixes: changing XL to L turns "MAGLIA-XL -RO" into "MAGLIA-L -RO".
  if (codice > 0)
    k1.ImpostaCella(
        codice - 1, riga,
        ValoreVariante(k1.Cella(codice - 1, 0).trimmed(), taglia, colore, perCodice, ridotta));
  if (descrizione > 0)
    k1.ImpostaCella(descrizione - 1, riga,
                    ValoreVariante(k1.Cella(descrizione - 1, 0).trimmed(), taglia, colore,
                                   perDescrizione, ridotta));
}

}  // namespace

void TFormInsMis::RicostruisciRiga(int riga) {
  platform::Griglia& k2 = *StringGridk2_Tgl;
  platform::Griglia& k1 = *StringGridk1_Arc;
  const QString taglia = k2.Cella(1, riga);
  const QString colore = k2.Cella(2, riga);
  // Must run before the size and colour are written, because on a blank row it copies the whole
  // template over them.
  ScriviVariante(*this, riga, taglia, colore, false);
  if (PosizioneTaglia > 0) k1.ImpostaCella(PosizioneTaglia - 1, riga, taglia);
  if (PosizioneColore > 0) k1.ImpostaCella(PosizioneColore - 1, riga, colore);
  // The work grid shows what was built: the code and the description, and the template's
  // values in the cells not typed yet; on confirmation it is copied back whole.
  for (int c = 3; c < k2.columnCount(); ++c) {
    const int p = PosizioneColonna(c);
    if (p < 1) continue;
    // These fields are refreshed even over typed text, so changing the size or the colour replaces
    // a code corrected by hand. Other cells are filled only while empty.
    const bool costruito = p == PosizioneCampo(Archivio, 1) || p == PosizioneCampo(Archivio, 3) ||
                           p == PosizioneTaglia || p == PosizioneColore;
    if (costruito || k2.Cella(c, riga).isEmpty()) k2.ImpostaCella(c, riga, k1.Cella(p - 1, riga));
  }
}

// Row 0 and column 0 hold the colour and size titles and cannot be switched.
void TFormInsMis::InvertiCombinazione(int colonna, int riga) {
  if (riga < 1 || colonna < 1) return;
  platform::Griglia& k2 = *StringGridk2_Tgl;
  k2.ImpostaCella(colonna, riga,
                  k2.Cella(colonna, riga).isEmpty() ? Anteprima(colonna, riga) : QString());
}

void TFormInsMis::SegnaTutti() {
  platform::Griglia& k2 = *StringGridk2_Tgl;
  platform::AggiornamentoGriglia blocco(k2);
  for (int r = 1; r < k2.rowCount(); ++r)
    for (int c = 1; c < k2.columnCount(); ++c) k2.ImpostaCella(c, r, Anteprima(c, r));
}

void TFormInsMis::Azzera() {
  // Starting from row 1 and column 1 keeps the titles and the row numbers; in the prepared grid
  // row 0 stays, so the template survives.
  StringGridk2_Tgl->Modello().Svuota(1, 1);
  StringGridk1_Arc->Modello().Svuota(1, 0);
}

// Acts on Enter and Tab only. It returns true when it has dealt with the move itself, false when
// the key is left to the grid.
bool TFormInsMis::TastoCella(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
  platform::Griglia& k2 = *StringGridk2_Tgl;
  const int riga = k2.currentRow();
  const int colonna = k2.currentColumn();
  if (riga < 1 || colonna < 1) return false;
  if (Ridotta) {
    const QString t = PulisciMaiuscolo(k2.Cella(colonna, riga));
    k2.ImpostaCella(
        colonna, riga,
        t.isEmpty() || t.startsWith(QLatin1Char('N')) ? QString() : Anteprima(colonna, riga));
    return false;
  }
  CompletaCellaCorrenteJv(k2, 1);
  const int p = PosizioneColonna(colonna);
  if (p > 0) {
    const INF_CAMPI& campo = Archivio->DatiCampi[std::size_t(p)];
    QString valore = k2.Cella(colonna, riga);
    // NUMOK selects the treatment: 1 is a number, 2 a date, and the remaining fields take their
    // text transformation. A blank number is not reformatted, so it stays blank instead of
    // becoming a value.
    if (campo.NUMOK == 1 && !valore.trimmed().isEmpty())
      RiformattaNumeroAvvisa(valore, campo.ARRNM, valore);
    else if (campo.NUMOK == 2)
      valore = ControllaDataSePiena(valore);
    else if (campo.ARRNM >= 1 && campo.ARRNM <= 6)
      valore = TrasformaCampo(Archivio, valore, p);
    // The cut to the field's length comes last because reformatting can change the length.
    k2.ImpostaCella(colonna, riga, valore.left(campo.LunghCampo));
  }
  // Done after the cell is stored, since RicostruisciRiga reads size and colour back from the
  // grid.
  if (colonna == 1 || colonna == 2) RicostruisciRiga(riga);
  // With 3 in SpinEdit1, Enter in column 2 is left to the grid, while in column 3 or beyond it
  // opens the next row.
  if (tasto == Qt::Key_Tab || colonna < SpinEdit1->value()) return false;
  // From the column of the setting on, Enter goes to the next row; the last row grows.
  if (riga + 1 >= k2.rowCount()) {
    if (k2.Cella(1, riga).trimmed().isEmpty()) return true;
    // Both grids grow together to keep their rows paired. With 101 rows, Enter on row 100 makes
    // 102 and numbers the new row 101.
    k2.setRowCount(riga + 2);
    StringGridk1_Arc->setRowCount(riga + 2);
    k2.ImpostaCella(0, riga + 1, QString::number(riga + 1));
  }
  // Without a size field column 1 is only a narrow strip, so typing starts at the colour.
  k2.setCurrentCell(riga + 1, PosizioneTaglia > 0 ? 1 : 2);
  return true;
}

// A column without a field and the title row are ignored.
void TFormInsMis::ScegliDaTabellaColonna(int colonna, int riga) {
  const int p = PosizioneColonna(colonna);
  if (p < 1 || riga < 1) return;
  const INF_CAMPI& campo = Archivio->DatiCampi[std::size_t(p)];
  QString scelto;
  ScegliDaTabella(campo.NomeCampo, QString(),
                  campo.NFTAB.trimmed() + Suffisso + QStringLiteral(".tab"), scelto,
                  TipoCategoriaCampo(Archivio, p, false), true, true,
                  CampoCodiceScadenze(Archivio, p), StringGridk2_Tgl->Cella(colonna, riga));
  // TabellaConfermata carries the outcome of the lookup window; on a cancelled choice the cell
  // keeps its value. A confirmed one is stored as chosen, without the formatting and the cut that
  // TastoCella applies.
  if (!TabellaConfermata) return;
  StringGridk2_Tgl->ImpostaCella(colonna, riga, scelto);
  if (colonna == 1 || colonna == 2) RicostruisciRiga(riga);
}

// Brings the prepared rows up to date with the confirmed dialog. The two flags stay on the window
// afterwards, so they are cleared first to drop the result of an earlier confirmation.
void TFormInsMis::CopiaInPreparate() {
  platform::Griglia& k2 = *StringGridk2_Tgl;
  platform::Griglia& k1 = *StringGridk1_Arc;
  CodiceTroppoLungo = false;
  DescrizioneTroppoLunga = false;
  if (!Ridotta) {
    // Size and colour were already written by RicostruisciRiga; only the columns from 3 on are
    // copied. Empty cells are copied too, so a template value the user cleared is also cleared in
    // the record.
    for (int r = 1; r < k2.rowCount(); ++r) {
      for (int c = 3; c < k2.columnCount(); ++c) {
        const int p = PosizioneColonna(c);
        if (p < 1) {
          ScriviErroreDebug(QStringLiteral("InsMis --> CopiaGridDak2Ink1"), p);
          continue;
        }
        k1.ImpostaCella(p - 1, r, k2.Cella(c, r));
      }
    }
    return;
  }
  const int codice = PosizioneCampo(Archivio, 1);
  const int descrizione = PosizioneCampo(Archivio, 3);
  int n = 0;
  for (int r = 1; r < k2.rowCount(); ++r) {
    for (int c = 1; c < k2.columnCount(); ++c) {
      if (k2.Cella(c, r).isEmpty()) continue;
      // n numbers the marked combinations from 1 without gaps, colour by colour: marks on sizes 1
      // and 3 of the first colour and on size 2 of the second become prepared rows 1, 2 and 3.
      ++n;
      // Row n exists only with n + 1 rows, row 0 being the template.
      if (n >= k1.rowCount()) k1.setRowCount(n + 1);
      const QString taglia = k2.Cella(c, 0);
      const QString colore = k2.Cella(0, r);
      ScriviVariante(*this, n, taglia, colore, true);
      if (PosizioneTaglia > 0) k1.ImpostaCella(PosizioneTaglia - 1, n, taglia);
      if (PosizioneColore > 0) k1.ImpostaCella(PosizioneColore - 1, n, colore);
      // Exceeding a limit only raises a flag. The row stays as built, and a single message for
      // each limit follows after the loop, however many rows exceed it.
      if (codice > 0 && k1.Cella(codice - 1, n).size() > LunghezzaMassimaCodice)
        CodiceTroppoLungo = true;
      if (descrizione > 0 && k1.Cella(descrizione - 1, n).size() > LunghezzaMassimaDescrizione)
        DescrizioneTroppoLunga = true;
    }
  }
  if (CodiceTroppoLungo) MostraErrore(QStringLiteral("Codice articolo troppo lungo"));
  if (DescrizioneTroppoLunga) Avvisa(QStringLiteral("Descrizione articolo troppo lunga"));
}

// Relies on Prepara having set the columns and titles: the two buttons take their text from row 0
// of the work grid.
void TFormInsMis::FormShow() {
  PageControl1->setTabVisible(2, false);
  PageControl1->setCurrentIndex(0);
  ImpostaAspettoGrigliaJv(*StringGridk2_Tgl);
  platform::Griglia& k2 = *StringGridk2_Tgl;
  Button_Tutti->setVisible(Ridotta);
  Button_Misure->setVisible(!Ridotta && PosizioneTaglia > 0);
  Button_Colori->setVisible(!Ridotta && PosizioneColore > 0);
  if (!Ridotta) {
    k2.ImpostaLarghezzaColonna(0, 35);
    // A missing field shrinks its column instead of removing it, which would shift the numbering
    // PosizioneColonna depends on.
    k2.ImpostaLarghezzaColonna(1, PosizioneTaglia > 0 ? 75 : 3);
    k2.ImpostaLarghezzaColonna(2, PosizioneColore > 0 ? 75 : 3);
    for (int c = 3; c < k2.columnCount(); ++c) {
      const int p = PosizioneColonna(c);
      // The width grows with the field's length between 7% and 100% of 800: length 30 gives 0.25
      // and 200, length 5 is raised to 56, and anything from 120 up gets 800.
      const double quota = std::clamp(
          p > 0 ? Archivio->DatiCampi[std::size_t(p)].LunghCampo / 120.0 : 0.07, 0.07, 1.0);
      k2.ImpostaLarghezzaColonna(c, int(std::lround(800 * quota)));
    }
    if (PosizioneTaglia > 0) Button_Misure->setText(k2.Cella(1, 0).left(12));
    if (PosizioneColore > 0) Button_Colori->setText(k2.Cella(2, 0).left(12));
  } else {
    k2.ImpostaLarghezzaColonna(0, 210);
    const int colonne = k2.columnCount();
    const int larghezza = colonne >= 4 ? 60 : colonne == 3 ? 90 : 180;
    for (int c = 1; c < colonne; ++c) k2.ImpostaLarghezzaColonna(c, larghezza);
  }
}

// Records the archive, the positions and the kind of table even when the answer is false; Attiva
// keeps the answer for InserisciMisureColori. The window holds the archive pointer without owning
// it, so the archive must outlive its use here.
bool ImpostaArchivioInsMis(bool puoUsare, RecArchivio* archivio) {
  TFormInsMis& f = FinestraInsMis();
  f.Archivio = archivio;
  f.PosizioneTaglia = PosizioneCampo(archivio, NumeroTaglia);
  f.PosizioneColore = PosizioneCampo(archivio, NumeroColore);
  // The setting 2 selects the reduced table, any other positive value the full one, and 0 or less
  // turns the insertion off.
  f.Ridotta = InserimentoTaglieColori == 2;
  // Sizes and colours are fields of the articles: another kind of archive has other fields
  // under those numbers.
  const bool articoli =
      archivio && (archivio->TipoArc7 == AArticoli78 || archivio->DAT.TipoArchArticoliOk);
  f.Attiva = articoli && InserimentoTaglieColori > 0 && puoUsare &&
             (f.PosizioneTaglia > 0 || f.PosizioneColore > 0);
  return f.Attiva;
}

bool PreparaInsMis(const QString& suffisso, bool puoUsare, RecArchivio* archivio) {
  if (!ImpostaArchivioInsMis(puoUsare, archivio)) return false;
  TFormInsMis& f = FinestraInsMis();
  // Set before Prepara, which appends it to the names of the lookup tables in the reduced table.
  f.Suffisso = suffisso;
  f.RipristinaParametri();
  f.Prepara();
  return true;
}

bool InserisciMisureColori(const QString& suffisso, RecArchivio* archivio) {
  TFormInsMis& f = FinestraInsMis();
  // Refuses to open unless the window was prepared for this very archive; the grids and positions
  // of another one would not match its fields.
  if (!f.Attiva || f.Archivio != archivio) return false;
  f.Suffisso = suffisso;
  f.Confermata = false;
  f.RipristinaParametri();
  f.setWindowTitle(PrefissoFinestre + QStringLiteral("Inserimento Taglie e Colori"));
  platform::MostraModale(f);
  // The parameters are stored before the outcome is looked at. CopiaInPreparate then reads them
  // from the boxes, which keep their values after the dialog closes.
  f.MemorizzaParametri();
  if (f.Confermata) f.CopiaInPreparate();
  return f.Confermata;
}

// Turns the prepared rows into record texts without saving anything. scartati receives the codes
// of the rows refused, so its size is also their number.
QStringList TestiArticoliVarianti(const RecArchivio* archivio, QStringList& scartati) {
  scartati.clear();
  QStringList testi;
  if (!FormInsMis || !archivio) return testi;
  TFormInsMis& f = *FormInsMis;
  const platform::Griglia& k1 = *f.StringGridk1_Arc;
  const int codice = PosizioneCampo(archivio, 1);
  QSet<QString> visti;
  for (int r = 1; r < k1.rowCount(); ++r) {
    bool usa = false;
    if (f.Ridotta) {
      // In the reduced table a row counts as used when one of its first five fields holds
      // something; the full table asks for a size or a colour.
      for (int c = 0; c < 5 && c < k1.columnCount() && !usa; ++c)
        usa = !k1.Cella(c, r).trimmed().isEmpty();
    } else {
      usa = (f.PosizioneTaglia > 0 && !k1.Cella(f.PosizioneTaglia - 1, r).trimmed().isEmpty()) ||
            (f.PosizioneColore > 0 && !k1.Cella(f.PosizioneColore - 1, r).trimmed().isEmpty());
    }
    if (!usa) continue;
    // Compared in upper case, so "ab-1" and "AB-1" count as the same article. scartati gets the
    // code as written in the row.
    const QString chiave = codice > 0 ? k1.Cella(codice - 1, r).trimmed().toUpper() : QString();
    // A code is refused when blank, when a previous row of this batch used it, or when the archive
    // already has it. An archive without a code field skips these tests.
    if (codice > 0 && (chiave.isEmpty() || visti.contains(chiave) ||
                       CercaElementoCampo(const_cast<RecArchivio*>(archivio), chiave, 1))) {
      scartati << k1.Cella(codice - 1, r).trimmed();
      continue;
    }
    visti.insert(chiave);
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    // Field p is column p - 1 of the prepared grid; the second limit stops at the grid's edge if
    // the archive has more fields.
    for (int p = 1; p <= archivio->Arita && p <= k1.columnCount(); ++p)
      ScriviCampo(archivio, testo, k1.Cella(p - 1, r), p);
    testi << testo.s;
  }
  return testi;
}

// Returns how many records were written, which can be fewer than the prepared rows.
int CreaArticoliVarianti(RecArchivio* archivio) {
  QStringList scartati;
  const QStringList testi = TestiArticoliVarianti(archivio, scartati);
  int creati = 0;
  for (const QString& testo : testi) {
    std::int32_t codice = NuovoCodiceInterno(archivio);
    // The first failed save ends the loop. The records written before it stay and are counted.
    if (SalvaNuovaAnagrafica(archivio, testo, codice) == RecordNonScritto) break;
    ++creati;
  }
  // The elements in memory do not come from these saves, so the archive is loaded again once,
  // after the last record, and only if something was written.
  if (creati > 0) {
    LiberaElementi(archivio);
    CaricaArchivio(archivio, archivio->NOME_ARCH7, false, true);
  }
  // Refused rows are reported even when no record was created.
  if (!scartati.isEmpty())
    Avvisa(QString::number(scartati.size()) +
           QStringLiteral(" articoli non inseriti: codice vuoto o già esistente (") +
           scartati.join(QStringLiteral(", ")) + u')');
  return creati;
}

}  // namespace qo
