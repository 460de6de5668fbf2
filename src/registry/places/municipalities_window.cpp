/*
 * Turns a town name into its postal or cadastral code, province and region, and lets the person
 * pick from a list window when the table does not give exactly one match. CercaComune fixes the
 * mode, has a missing table written, searches the file and, if needed, loads the same file into
 * the grid and selects a row from the position of that search. A pick travels back through the
 * shared result globals, which ScegliRiga fills from the current row, and through Scelto.
 * CercaCapOk has to be set before loading or saving, because NomeFileCap chooses the file and its
 * record format from it.
 */
#include "registry/places/municipalities_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/places/municipalities.h"
#include "registry/places/provinces.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

constexpr int ColTitoli = 0;
constexpr int ColCitta = 1;
constexpr int ColProv = 2;
constexpr int ColCod = 3;
constexpr int ColRegione = 4;
// Numbered blank rows kept below the last town for typing in new ones; those left blank are
// skipped on saving.
constexpr int RigheLibere = 30;

// The postal-code lookups of this run already told that the table has no postal codes.
bool CapMancantiSegnalati = false;

// The font colour of a province: rows of one province share one.
int ColoreProvincia(const QString& provincia) {
  // One character computed from the province text acts as a small hash, so no colour is stored per
  // province; two provinces may share a colour, and a character outside 0 to 8 gives 0.
  switch (CarattereControllo(provincia).unicode()) {
    case u'0':
      return 0x000080;
    case u'1':
      return 0x0000FF;
    case u'2':
      return 0x800000;
    case u'3':
      return 0xFF0000;
    case u'4':
      return 0x008080;
    case u'5':
      return 0xFF00FF;
    case u'6':
      return 0x808080;
    case u'7':
      return 0x800080;
    case u'8':
      return 0x008000;
    default:
      return 0;
  }
}

}  // namespace

void AzzeraStatoFinestraComuni() {
  CapMancantiSegnalati = false;
}

TFormAggCap::TFormAggCap(QWidget* genitore)
    : FinestraModale(genitore, "FormAggCap", QStringLiteral("Elenco Comuni d'Italia")) {
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 5, 2, 1, 1);
  StringGrid1->ImpostaSelezioneRiga(true);
  Button_Ok = CreaControllo<QPushButton>(this, "Button_Ok", QStringLiteral("OK"));
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Annulla"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Consenti modifica"));
  CheckBox1->setToolTip(QStringLiteral("Consentire la modifica"));
  Button_SavAll = CreaControllo<QPushButton>(this, "Button_SavAll", QStringLiteral("Salva Tutto"));
  Button_SavAll->setToolTip(QStringLiteral("Salva tutte le variazioni effettuate"));
  Button_CancRiga =
      CreaControllo<QPushButton>(this, "Button_CancRiga", QStringLiteral("Cancella riga"));
  Button_CancRiga->setToolTip(QStringLiteral("Salva solo i dati contenuti nella riga attiva"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_trov->setToolTip(
      QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Successivo"));
  Button_succ->setToolTip(
      QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  Button_succ->setEnabled(false);
  Label_Cap = CreaControllo<QLabel>(this, "Label_Cap");
  Label_Cap->setStyleSheet(QStringLiteral("color: #800000"));
  auto* pannello = Contenitore(
      platform::LayoutRiga({CheckBox1, Button_SavAll, Button_CancRiga, Button_trov, Button_succ,
                            platform::Elastico{}, Button_Ok, Button_Chiudi}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {StringGrid1, Label_Cap, pannello});
  if (const QScreen* schermo = QGuiApplication::primaryScreen())
    resize(720, int(schermo->availableGeometry().height() * 0.9));
  Button_SavAll->hide();
  Button_CancRiga->hide();

  connect(Button_Ok, &QPushButton::clicked, this, [this] {
    if (ScegliRiga()) accept();
  });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormAggCap::ImpostaModifica);
  connect(Button_SavAll, &QPushButton::clicked, this, [this] {
    if (CheckBox1->isChecked()) SalvaTabellaCap();
  });
  connect(Button_CancRiga, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    if (!CheckBox1->isChecked() || riga < 1) return;
    // Blanking the cells leaves the row in place and the file untouched; the town leaves the table
    // when SalvaTabellaCap runs, since that skips rows with no town.
    for (int c = ColCitta; c <= ColRegione; ++c) StringGrid1->ImpostaCella(c, riga, QString());
  });
  connect(Button_trov, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(CercaFraseGriglia(true, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->viewport()->update();
  });
  connect(Button_succ, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(CercaFraseGriglia(false, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->viewport()->update();
  });
  connect(StringGrid1, &platform::Griglia::cellClicked, this,
          [this] { EvidenziaCellaGriglia(*StringGrid1, true, true); });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (riga >= 1 && ScegliRiga()) accept();
  });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    if (!CheckBox1->isChecked()) {
      if (ScegliRiga()) accept();
      return true;
    }
    // While editing, Enter moves one cell to the right, and from the last column to the town of
    // the next row: from column 4 of row 7 to column 1 of row 8. In the last cell of the grid it
    // stays put.
    const int riga = StringGrid1->currentRow();
    const int colonna = StringGrid1->currentColumn();
    if (colonna + 1 < StringGrid1->columnCount())
      StringGrid1->setCurrentCell(riga, colonna + 1);
    else if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, ColCitta);
    return true;
  };
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const platform::Griglia& g = *StringGrid1;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (riga == CellaTrovata.riga && riga > 0)
      sfondo = colonna == CellaTrovata.colonna ? 0x00F200 : 0xA6FFA6;
    else if (colonna == ColProv)
      sfondo = CambiaLuminosita(sfondo, -12);
    else if (colonna == ColRegione)
      sfondo = CambiaLuminosita(sfondo, -6);
    const bool centro =
        colonna == ColTitoli || colonna == ColProv || colonna == ColCod || riga == 0;
    DisegnaCellaGriglia(g, colonna, riga, centro, false, a, sfondo,
                        ColoreProvincia(g.Cella(ColProv, riga)), -1);
  };
}

void TFormAggCap::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  AdattaColonne();
  CellaTrovata = Cella();
  AzzeraCellaTrovata();
}

void TFormAggCap::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

void TFormAggCap::AdattaColonne() {
  // Read before column 0 is resized, since its present width is part of the total. The town column
  // takes what the shares leave, less 4, and at least 40: of 1000 pixels the others get 80, 50, 80
  // and 240, and the town 546.
  const int larghezza = StringGrid1->viewport()->width() + StringGrid1->LarghezzaColonna(0);
  const auto quota = [larghezza](double parte) { return int(std::lround(larghezza * parte)); };
  StringGrid1->ImpostaLarghezzaColonna(ColTitoli, quota(0.08));
  StringGrid1->ImpostaLarghezzaColonna(ColProv, quota(0.05));
  StringGrid1->ImpostaLarghezzaColonna(ColCod, quota(0.08));
  StringGrid1->ImpostaLarghezzaColonna(ColRegione, quota(0.24));
  StringGrid1->ImpostaLarghezzaColonna(
      ColCitta,
      std::max(larghezza - quota(0.08) - quota(0.05) - quota(0.08) - quota(0.24) - 4, 40));
}

void TFormAggCap::CaricaTabellaCap() {
  platform::CursoreAttesaGuardia attesa;
  // NomeFileCap also sets FormatoCap2021Ok, which the read below depends on, so it has to run
  // first.
  const QString file = NomeFileCap();
  std::vector<RigaComune> righe;
  QString errore;
  LeggiTabellaComuni(file, FormatoCap2021Ok, righe, errore);
  // The text is tested and not the return value, because a damaged file returns true with its
  // whole records read and still has something to report.
  if (!errore.isEmpty()) Avvisa(errore);
  platform::Griglia& g = *StringGrid1;
  platform::AggiornamentoGriglia blocco(g);
  // Sized for all the records, as the number of hidden ones is not known yet, and cut after the
  // loop: 8000 records of which 5 are "A" give 8031 rows here and 8026 in the end.
  g.setRowCount(int(righe.size()) + RigheLibere + 1);
  g.Modello().Svuota(0, 0);
  g.ImpostaCella(ColCitta, 0, QStringLiteral("Città"));
  g.ImpostaCella(ColProv, 0, QStringLiteral("Prov"));
  g.ImpostaCella(ColCod, 0, QStringLiteral("Cod"));
  g.ImpostaCella(ColRegione, 0, QStringLiteral("Regione"));
  int riga = 0;
  bool conCodici = false;
  for (const RigaComune& r : righe) {
    if (r.stato == 'A') continue;
    ++riga;
    g.ImpostaCella(ColTitoli, riga, InteroInTestoVuoto(riga));
    g.ImpostaCella(ColCitta, riga, r.citta);
    g.ImpostaCella(ColProv, riga, r.provincia);
    g.ImpostaCella(ColCod, riga, r.codice);
    g.ImpostaCella(ColRegione, riga, RegioneProvincia(r.provincia));
    conCodici = conCodici || !r.codice.isEmpty();
  }
  g.setRowCount(riga + RigheLibere + 1);
  for (int r = riga + 1; r < g.rowCount(); ++r) g.ImpostaCella(ColTitoli, r, InteroInTestoVuoto(r));
  // The notice needs postal-code mode, at least one town and no code at all; a single filled-in
  // code is enough to hide it.
  Label_Cap->setText(CercaCapOk && !conCodici && riga > 0
                         ? QStringLiteral("La tabella non contiene i codici postali (CAP): si "
                                          "possono inserire con \"Consenti modifica\"")
                         : QString());
  Label_Cap->setVisible(!Label_Cap->text().isEmpty());
  CellaTrovata = Cella();
}

void TFormAggCap::ImpostaModifica(bool consentita) {
  StringGrid1->ImpostaSelezioneRiga(!consentita);
  StringGrid1->ImpostaModifica(consentita);
  Button_SavAll->setVisible(consentita);
  Button_CancRiga->setVisible(consentita);
  Button_Chiudi->setText(consentita ? QStringLiteral("Chiudi") : QStringLiteral("Annulla"));
}

bool TFormAggCap::SalvaTabellaCap() {
  platform::Griglia& g = *StringGrid1;
  // The town column alone decides where the table ends, and the region column is not read back: it
  // is worked out again from the province at the next load.
  const int ultima = UltimaRigaUsata(g, ColCitta, ColCitta);
  std::vector<RigaComune> righe;
  righe.reserve(std::size_t(std::max(ultima, 0)));
  for (int r = 1; r <= ultima; ++r) {
    RigaComune riga;
    riga.citta = PulisciMaiuscolo(g.Cella(ColCitta, r));
    if (riga.citta.isEmpty()) continue;
    riga.provincia = PulisciMaiuscolo(g.Cella(ColProv, r));
    riga.codice = g.Cella(ColCod, r).trimmed();
    righe.push_back(riga);
  }
  ApriMessaggioAttesa(QStringLiteral("Salvo Tabella"));
  QString errore;
  bool salvata = false;
  {
    platform::CursoreAttesaGuardia attesa;
    salvata = SalvaTabellaComuni(NomeFileCap(), FormatoCap2021Ok, righe, errore);
  }
  ChiudiMessaggio();
  if (!salvata) {
    // The grid is not reloaded here, so the edits stay on screen for another try.
    MostraErrore(errore);
    return false;
  }
  // The grid shows the table as it is now stored: sorted, blank rows dropped.
  CaricaTabellaCap();
  MostraTradotto(QStringLiteral("Salvataggio CAP effettuato"));
  return true;
}

bool TFormAggCap::ScegliRiga() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1 || StringGrid1->Cella(ColCitta, riga).trimmed().isEmpty()) return false;
  QString citta = StringGrid1->Cella(ColCitta, riga);
  citta.replace(QLatin1Char('+'), QLatin1Char(' '));
  citta = citta.trimmed();
  // A town stored as two names joined by a dash is handed back under the first one:
  // "BOLZANO-BOZEN" gives "BOLZANO".
  const qsizetype meno = citta.indexOf(QLatin1Char('-'));
  if (meno >= 0) citta = citta.left(meno).trimmed();
  ComuneTrovato = citta;
  CapTrovato = StringGrid1->Cella(ColCod, riga).trimmed();
  ProvinciaTrovata = StringGrid1->Cella(ColProv, riga).trimmed();
  // Taken from the province and not from the grid, so text typed in the region column has no
  // effect.
  RegioneTrovata = RegioneProvincia(ProvinciaTrovata);
  Scelto = true;
  return true;
}

void TFormAggCap::Posiziona() {
  const int ultima = StringGrid1->rowCount() - 1;
  // Row 0 holds the headings, so a position is one less than its row: position 41 selects row 42
  // and puts row 39 at the top. The limits keep the row inside the grid, and off the headings when
  // the position is −1.
  const int riga = std::clamp(PosizioneCap + 1, 1, std::max(ultima, 1));
  StringGrid1->setCurrentCell(riga, ColCitta);
  StringGrid1->ImpostaRigaInAlto(std::max(riga - 3, 1));
}

bool CercaComune(const QString& citta, bool modoCap, bool forzaElenco) {
  // The results are reset before anything can return, so a blank town leaves the caller with the
  // text it passed and no code, province or region from an earlier lookup.
  ComuneTrovato = citta;
  CapTrovato.clear();
  ProvinciaTrovata.clear();
  RegioneTrovata.clear();
  CercaCapOk = modoCap;
  FraseRicercaComune = NormalizzaComune(citta);
  if (citta.trimmed().isEmpty()) {
    PosizioneCap = -1;
    return false;
  }
  PreparaTabellaComuni(modoCap);
  // The dash search runs only when the exact one fails, so a full name wins over a first name of a
  // joined pair.
  const bool trovato = CercaComuneInFile(citta, false) || CercaComuneInFile(citta, true);
  if (trovato && !forzaElenco) {
    if (modoCap && CapTrovato.isEmpty() && !CapMancantiSegnalati) {
      CapMancantiSegnalati = true;
      Avvisa(QStringLiteral("La tabella dei comuni non contiene il CAP di ") + ComuneTrovato +
             QStringLiteral(": il CAP va inserito a mano (o nella tabella, da \"Elenco Comuni "
                            "d'Italia\")"));
    }
    return true;
  }
  // A negative position means that the search could not open the table, so there is no list to
  // offer, not even with forzaElenco.
  if (PosizioneCap < 0) return false;
  TFormAggCap finestra;
  finestra.CaricaTabellaCap();
  // The check box starts unticked and sends no signal by itself, so the grid is put in picking
  // mode by this call.
  finestra.ImpostaModifica(false);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  finestra.Posiziona();
  finestra.StringGrid1->setFocus();
  platform::MostraModale(finestra);
  // Scelto is set by ScegliRiga just before the window accepts, so closing with "Annulla" returns
  // false.
  return finestra.Scelto;
}

}  // namespace qo
