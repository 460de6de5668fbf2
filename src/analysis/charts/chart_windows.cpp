/*
 * Builds the chart windows and runs each one modally. An entry creates the window, fills its
 * series from the chart data file, restores the label boxes from the last-used values, shows it
 * and then stores the boxes back. Each redraw passes through AggiornaVista, which asks the derived
 * window for a copy of its series and applies the boxes to that copy. Opening or adding a saved
 * analysis first copies it over the chart data file and then loads from there, so that file is the
 * state shared by loading and saving.
 */
#include "analysis/charts/chart_windows.h"

#include "analysis/charts/chart_data.h"
#include "analysis/charts/chart_window.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/charts.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace qo {

namespace {

const QString kTitoloProgetto = QStringLiteral("Analisi Dati");
const QString kTitoloDati = QStringLiteral("Dati Analisi Statistica");
const QString kFiltroDati = QStringLiteral("Analisi (*.das)");
// The one colour of all points in a single chart while "Colori" is off.
const QColor kRosso(255, 0, 0);

// The file dialogs start in the system data folder.
QString CartellaDialoghi() {
  return CartellaSistema();
}

// The label options of the boxes as a code: "%" 1 + "valore" 2 + "titolo" 4.
int CodiceBoxEtichette(const QCheckBox* perc, const QCheckBox* valore, const QCheckBox* titolo) {
  return CodiceEtichetteGrafico(perc->isChecked(), valore->isChecked(), titolo->isChecked());
}

// Copies a saved analysis over the chart data file; false (and a message) when it could not.
bool CopiaAnalisiSuDatiGrafico(const QString& nome) {
  // On success the earlier chart data are replaced, and the caller has to load them again to show
  // them.
  if (CopiaFileTesto(nome, PercorsoDGrafico())) return true;
  platform::LeggiRisultatoIO();
  MostraErrore(QStringLiteral("Impossibile leggere il file ") + nome);
  return false;
}

}  // namespace

// The code is a sum, so each combination of boxes has its own case: "%" with "titolo" is 1 + 4 =
// 5, label and percentage. 0 and anything above 7 hide the labels.
platform::ContenutoEtichetteVista ContenutoDaCodiceEtichette(int codice) {
  using C = platform::ContenutoEtichetteVista;
  switch (codice) {
    case 1:
      return C::Percentuale;
    case 2:
      return C::Valore;
    case 3:
      return C::PercentualeTotale;
    case 4:
      return C::Etichetta;
    case 5:
      return C::EtichettaPercentuale;
    case 6:
      return C::EtichettaValore;
    case 7:
      return C::EtichettaPercentualeValore;
    default:
      return C::Nascoste;
  }
}

// Only the first point splits the label: "1.Nord" gives "Nord", "1.A.B" gives "A.B", and "1."
// gives an empty name.
QString NomeSerieDaEtichetta(const QString& etichetta, int lunghezzaMassima) {
  const qsizetype punto = etichetta.indexOf(QLatin1Char('.'));
  const QString nome = punto >= 0 ? etichetta.mid(punto + 1) : etichetta;
  return nome.left(lunghezzaMassima);
}

QColor ColoreSerieConfronto(int serie, bool linee) {
  // Series 5 to 10 have fixed colours; the line window fixes 3 and 4 too; the others take the
  // first colours of the palette.
  static const QColor fissi[6] = {QColor(255, 128, 0), QColor(0, 128, 192), QColor(255, 0, 255),
                                  QColor(0, 128, 128), QColor(0, 0, 128),   QColor(128, 0, 0)};
  // The index counts from 0, so the fifth series (4) takes fissi[0] and the tenth (9) takes
  // fissi[5].
  if (serie >= 4 && serie < 10) return fissi[serie - 4];
  if (linee && serie == 2) return QColor(0, 255, 0);
  if (serie == 3) return QColor(0, 0, 255);
  static const QColor palette[3] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(255, 255, 0)};
  // The clamp keeps the index inside the palette for a series number out of range: -1 gives red
  // and 10 gives yellow.
  return palette[std::clamp(serie, 0, 2)];
}

// --- Common part ---------------------------------------------------------------------------

FinestraGraficoBase::FinestraGraficoBase(const char* nome, const QString& caption,
                                         platform::TipoSerieGrafico tipo, bool confronto)
    : FinestraModale(nullptr, nome, caption), tipo_(tipo) {
  using platform::CreaControllo;
  // The chart and the controls are children of the window, which deletes them with itself.
  Chart1 = new platform::VistaGrafico(tipo, this);
  Chart1->setObjectName(QStringLiteral("Chart1"));
  Chart1->setMinimumSize(400, 250);
  Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  auto pulsante = [this](const char* nomeP, const QString& testo, const QString& suggerimento) {
    auto* b = CreaControllo<QPushButton>(this, nomeP, testo);
    if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
    return b;
  };
  QPushButton* immagine = pulsante("BitBtnImmagine", QStringLiteral("Immagine"),
                                   QStringLiteral("Consente di salvare l'immagine del grafico"));
  QPushButton* stampa =
      pulsante("BitBtnStampa", QStringLiteral("Stampa"), QStringLiteral("Stampa il grafico"));
  QPushButton* chiudi = pulsante("BitBtnChiudi", QStringLiteral("Chiudi"), QString());
  connect(immagine, &QPushButton::clicked, this, [this] { SalvaImmagineGrafico(); });
  connect(stampa, &QPushButton::clicked, this, [this] { StampaGrafico(); });
  connect(chiudi, &QPushButton::clicked, this, [this] { reject(); });
  // Kept in members because the derived constructors put these buttons into the panel's row beside
  // their own.
  immagine_ = immagine;
  stampa_ = stampa;
  chiudi_ = chiudi;

  CheckBox3D = CreaControllo<QCheckBox>(this, "CheckBox3D", QStringLiteral("3D"));
  CheckBox3D->setChecked(true);
  // In comparison windows CheckBoxColori stays null, so code shared by both kinds of window must
  // not use it.
  if (!confronto) {
    CheckBoxColori = CreaControllo<QCheckBox>(this, "CheckBoxColori", QStringLiteral("Colori"));
    CheckBoxColori->setChecked(true);
  }
  CheckBoxLeggenda = CreaControllo<QCheckBox>(this, "CheckBoxLeggenda", QStringLiteral("Leggenda"));
  CheckBoxEtichette =
      CreaControllo<QCheckBox>(this, "CheckBoxEtichette", QStringLiteral("Etichette"));
  CheckBoxPerc = CreaControllo<QCheckBox>(this, "CheckBoxPerc", QStringLiteral("%"));
  CheckBoxValore = CreaControllo<QCheckBox>(this, "CheckBoxValore", QStringLiteral("valore"));
  CheckBoxTitolo = CreaControllo<QCheckBox>(this, "CheckBoxTitolo", QStringLiteral("titolo"));
  CheckBoxEtichette->setChecked(true);
  CheckBoxValore->setChecked(true);

  // The clicked signal comes from the person's action and not from setChecked, so setting the
  // boxes in code redraws nothing. This matters here: a redraw calls SerieDaMostrare, which is
  // pure virtual until the derived window is constructed.
  connect(CheckBox3D, &QCheckBox::clicked, this, [this] { Cambia3D(); });
  connect(CheckBoxLeggenda, &QCheckBox::clicked, this,
          [this](bool attiva) { Chart1->ImpostaLeggenda(attiva); });
  for (QCheckBox* box : {CheckBoxEtichette, CheckBoxPerc, CheckBoxValore, CheckBoxTitolo})
    connect(box, &QCheckBox::clicked, this, [this] { StileEtichetteGrafico(); });
  Chart1->ImpostaLeggenda(false);

  auto* pannello = new QWidget(this);
  // The derived constructors find the panel by this object name; with another name findChild would
  // give them null and setLayout would fail.
  pannello->setObjectName(QStringLiteral("Panel1"));
  ImpostaPannello(pannello);
  MantieniGeometria();
  resize(860, 600);
  // The panel's layout is made by the derived window, which knows its middle buttons.
}

// Sets all four boxes first and then redraws once through StileEtichetteGrafico. The prefix is
// worked out from the present window title, so the entries call this once per window.
void FinestraGraficoBase::RipristinaOpzioniEtichette() {
  CheckBoxEtichette->setChecked(GraficiEtichetteOk);
  CheckBoxPerc->setChecked(BitAttivo(GraficiOpzioni, 1));
  // A stored 0 means that nothing was chosen, and "valore" is then ticked so that labels have
  // something to show. Clearing all three boxes therefore brings "valore" back at the next
  // opening.
  CheckBoxValore->setChecked(GraficiOpzioni == 0 || BitAttivo(GraficiOpzioni, 2));
  CheckBoxTitolo->setChecked(BitAttivo(GraficiOpzioni, 3));
  StileEtichetteGrafico();
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
}

// The two values are shared by all chart windows, so the choice made in one is what the next one
// opens with, whatever its kind.
void FinestraGraficoBase::SalvaOpzioniEtichette() const {
  GraficiEtichetteOk = CheckBoxEtichette->isChecked();
  GraficiOpzioni = CodiceBoxEtichette(CheckBoxPerc, CheckBoxValore, CheckBoxTitolo);
}

// The three content boxes are hidden, not cleared, when "Etichette" is off: their ticks return
// with it and are still stored by SalvaOpzioniEtichette.
void FinestraGraficoBase::StileEtichetteGrafico() {
  const bool etichette = CheckBoxEtichette->isChecked();
  CheckBoxPerc->setVisible(etichette);
  CheckBoxValore->setVisible(etichette);
  CheckBoxTitolo->setVisible(etichette);
  AggiornaVista();
}

void FinestraGraficoBase::AggiornaVista() {
  // These are copies, so the label and line settings below never change the series held by the
  // window.
  std::vector<platform::SerieGrafico> serie = SerieDaMostrare();
  const bool etichette = CheckBoxEtichette->isChecked();
  const auto contenuto =
      ContenutoDaCodiceEtichette(CodiceBoxEtichette(CheckBoxPerc, CheckBoxValore, CheckBoxTitolo));
  const bool linee = tipo_ == platform::TipoSerieGrafico::Linea;
  for (auto& s : serie) {
    // Labels need both the "Etichette" box and at least one content box; with none of the three
    // ticked the code is 0 and the labels stay hidden.
    s.etichetteVisibili = etichette && contenuto != platform::ContenutoEtichetteVista::Nascoste;
    s.stile = contenuto;
    // In a line chart the "3D" box also sets the thickness: 1 with depth, 3 when flat.
    if (linee) s.spessoreLinea = CheckBox3D->isChecked() ? 1 : 3;
    if (tipo_ == platform::TipoSerieGrafico::Area) s.puntiVisibili = false;
  }
  Chart1->Imposta3D(CheckBox3D->isChecked());
  Chart1->ImpostaSerie(std::move(serie));
}

// A plain redraw is enough, as AggiornaVista reads the "3D" box both for the depth and for the
// line width.
void FinestraGraficoBase::Cambia3D() {
  AggiornaVista();
}

void FinestraGraficoBase::SalvaImmagineGrafico() {
  const QString scelto =
      platform::Porta().ScegliFileDaSalvare(QStringLiteral("Immagine Analisi Statistica"),
                                            CartellaDialoghi(), QStringLiteral("Immagini (*.bmp)"));
  if (scelto.isEmpty()) return;
  // The extension is settled before the overwrite question, because the question must be about the
  // file that will really be written and not the name as typed.
  const QString nome = CambiaEstensione(scelto, QStringLiteral("bmp"));
  if (!ConfermaRiscrittura(nome)) return;
  // The picture is encoded in memory first, at the chart's present size. If that fails, the method
  // returns before the chosen file is touched.
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  QString errore;
  if (!Chart1->Immagine(Chart1->size()).save(&buffer, "BMP")) {
    MostraErrore(QStringLiteral("Impossibile creare l'immagine del grafico"));
    return;
  }
  if (!platform::SalvaFileIntero(nome, dati, &errore)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + nome + QStringLiteral(" (") +
                 errore + QLatin1Char(')'));
  }
}

void FinestraGraficoBase::StampaGrafico() {
  QPrinter stampante;
  // Set before the dialog opens, so that landscape is its starting choice. The dialog works on
  // this same printer object, and the chart is then printed with what was chosen there.
  stampante.setPageOrientation(QPageLayout::Landscape);
  stampante.setDocName(windowTitle());
  QPrintDialog dialogo(&stampante, this);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  // The dialog offers printing to a file (a PDF) besides the printers.
  dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  if (!Chart1->Stampa(stampante)) MostraErrore(QStringLiteral("Impossibile stampare il grafico"));
}

// --- Single charts ---------------------------------------------------------------------------

FinestraGraficoSingolo::FinestraGraficoSingolo(const char* nome, const QString& caption,
                                               platform::TipoSerieGrafico tipo,
                                               const QString& titoloProgetto)
    : FinestraGraficoBase(nome, caption, tipo, false) {
  using platform::CreaControllo;
  // Only a starting title: CaricaDatiGrafico replaces it with the first line of the file once that
  // has been read.
  Chart1->ImpostaTitolo(titoloProgetto);
  auto* apri = CreaControllo<QPushButton>(this, "BitBtnApri", QStringLiteral("Apri"));
  apri->setToolTip(QStringLiteral("Carica i dati di una precedente analisi"));
  auto* salva = CreaControllo<QPushButton>(this, "BitBtnSalva", QStringLiteral("Salva"));
  salva->setToolTip(QStringLiteral("Salva i dati dell'analisi"));
  connect(apri, &QPushButton::clicked, this, [this] { ApriDatiAnalisi(); });
  connect(salva, &QPushButton::clicked, this, [this] { SalvaDatiAnalisi(); });
  // Point colours are given while loading, so a redraw alone would keep the old ones. The file is
  // read again, and what appears is whatever it holds at that moment.
  connect(CheckBoxColori, &QCheckBox::clicked, this, [this] {
    CaricaDatiGrafico();
    StileEtichetteGrafico();
  });
  auto* pannello = findChild<QWidget*>(QStringLiteral("Panel1"));
  pannello->setLayout(
      platform::LayoutRiga({immagine_, apri, salva, stampa_, platform::Spazio{12}, CheckBox3D,
                            CheckBoxColori, CheckBoxLeggenda, CheckBoxEtichette, CheckBoxPerc,
                            CheckBoxValore, CheckBoxTitolo, platform::Elastico{}, chiudi_}));
  platform::LayoutFinestra(this, {Chart1, pannello});
}

// Starts from an empty series, so a file that cannot be read leaves an empty chart under the title
// it had. Each point gets its colour here, and one negative value is enough to turn the gradient
// off for the whole series.
void FinestraGraficoSingolo::CaricaDatiGrafico() {
  serie_ = {};
  negativo_ = false;
  DatiGrafico dati;
  if (LeggiDatiGrafico(PercorsoDGrafico(), dati)) {
    Chart1->ImpostaTitolo(dati.titolo);
    serie_.nome = dati.titolo;
    const bool colori = CheckBoxColori->isChecked();
    for (const PuntoGrafico& p : dati.punti) {
      const QColor colore = colori ? ColoreDaNumero(ColoreSuccessivo()) : kRosso;
      serie_.punti.push_back({p.etichetta, p.valore, colore});
      if (p.valore < 0) negativo_ = true;
    }
  }
  // Bars with a negative value are drawn as plain rectangles.
  serie_.gradiente = !negativo_;
  AggiornaVista();
}

// A single chart always hands over exactly one series, even when it has no points.
std::vector<platform::SerieGrafico> FinestraGraficoSingolo::SerieDaMostrare() const {
  return {serie_};
}

// Saves by copying the chart data file as it stands, not the series in memory. The copy therefore
// has the format that ApriDatiAnalisi puts back, and colours and label options are not part of it.
void FinestraGraficoSingolo::SalvaDatiAnalisi() {
  const QString scelto =
      platform::Porta().ScegliFileDaSalvare(kTitoloDati, CartellaDialoghi(), kFiltroDati);
  if (scelto.isEmpty()) return;
  const QString nome = CambiaEstensione(scelto, QStringLiteral("das"));
  if (!ConfermaRiscrittura(nome)) return;
  if (!CopiaFileTesto(PercorsoDGrafico(), nome)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + nome);
  }
}

// The chosen analysis takes the place of the chart data file, so a later "Salva" or a click on
// "Colori" works on the opened data. If the dialog is cancelled or the copy fails, the chart shown
// stays as it was.
void FinestraGraficoSingolo::ApriDatiAnalisi() {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(kTitoloDati, CartellaDialoghi(), kFiltroDati);
  if (scelto.isEmpty()) return;
  if (!CopiaAnalisiSuDatiGrafico(CambiaEstensione(scelto, QStringLiteral("das")))) return;
  CaricaDatiGrafico();
}

// --- Comparison charts ---------------------------------------------------------------------

FinestraGraficoConfronto::FinestraGraficoConfronto(const char* nome, const QString& caption,
                                                   bool linee)
    : FinestraGraficoBase(
          nome, caption,
          linee ? platform::TipoSerieGrafico::Linea : platform::TipoSerieGrafico::Barre, true),
      linee_(linee) {
  using platform::CreaControllo;
  Chart1->ImpostaTitolo(kTitoloProgetto);
  auto* azzera = CreaControllo<QPushButton>(this, "BitBtnAzzera", QStringLiteral("Azzera"));
  azzera->setToolTip(QStringLiteral("Annulla gli eventuali grafici visualizzati"));
  auto* aggiungi = CreaControllo<QPushButton>(this, "BitBtnAggiungi", QStringLiteral("Aggiungi"));
  aggiungi->setToolTip(QStringLiteral("Carica i dati di una precedente analisi"));
  // AzzeraGrafici only resets the data, hence the separate redraw. The chart title is kept, and
  // the next "Aggiungi" starts again from the first series.
  connect(azzera, &QPushButton::clicked, this, [this] {
    AzzeraGrafici();
    AggiornaVista();
  });
  connect(aggiungi, &QPushButton::clicked, this, [this] { AggiungiDatiAnalisi(); });
  auto* pannello = findChild<QWidget*>(QStringLiteral("Panel1"));
  pannello->setLayout(
      platform::LayoutRiga({immagine_, azzera, aggiungi, stampa_, platform::Spazio{12}, CheckBox3D,
                            CheckBoxLeggenda, CheckBoxEtichette, CheckBoxPerc, CheckBoxValore,
                            CheckBoxTitolo, platform::Elastico{}, chiudi_}));
  platform::LayoutFinestra(this, {Chart1, pannello});
  AzzeraGrafici();
}

// With corrente_ at -1 the next call of ProssimaSerie lands on series 0. It does not redraw, which
// lets the constructor and MostraConfronto use it before the chart is filled.
void FinestraGraficoConfronto::AzzeraGrafici() {
  for (int i = 0; i < 10; ++i) {
    serie_[i] = {};
    serie_[i].nome = QStringLiteral("-");
    negativo_[i] = false;
  }
  corrente_ = -1;
}

// Moves on in a ring: -1 goes to 0, and 9 goes back to 0. An eleventh series therefore replaces
// the first. The points are cleared but the old name stays until the caller sets a new one.
void FinestraGraficoConfronto::ProssimaSerie() {
  corrente_ = (corrente_ + 1) % 10;
  serie_[corrente_].punti.clear();
  negativo_[corrente_] = false;
}

// Acts on the current series, so it has to run once its points are all in and before ProssimaSerie
// moves corrente_ on.
void FinestraGraficoConfronto::ChiudiSerie() {
  // Bars of a series holding a negative value are plain rectangles; lines have nothing to do.
  if (!linee_ && corrente_ >= 0) serie_[corrente_].gradiente = !negativo_[corrente_];
}

// With puntiPerSerie 0 the whole file becomes one series named after its title. With 3 and seven
// points it makes series of 3, 3 and 1 points, the last filled up to 3. In blocks, a label such as
// "1.Nord" is split: "Nord" from the first point of a block names the series, and "1" stays as the
// label of the point.
void FinestraGraficoConfronto::CaricaSerieGrafico(bool primoCaricamento, int puntiPerSerie) {
  const int n = puntiPerSerie;
  // The limit applies to names taken from labels; a name taken from the title is used whole.
  const int lunghezzaNome = linee_ ? 10 : 100;
  // The move comes before the read, so after a failed read the current series is an empty one,
  // which SerieDaMostrare leaves out.
  ProssimaSerie();
  DatiGrafico dati;
  if (!LeggiDatiGrafico(PercorsoDGrafico(), dati)) {
    AggiornaVista();
    return;
  }
  // Analyses added later do not change the title, since AggiungiDatiAnalisi passes false.
  if (primoCaricamento && corrente_ == 0) Chart1->ImpostaTitolo(dati.titolo);
  if (n == 0) serie_[corrente_].nome = dati.titolo;
  int conteggio = 0;
  bool primoPunto = true;
  for (const PuntoGrafico& p : dati.punti) {
    ++conteggio;
    // The count is already one past the block here, so this point opens the next series. The
    // finished one is closed first, while corrente_ still refers to it.
    if (n > 0 && conteggio > n) {
      ChiudiSerie();
      ProssimaSerie();
      serie_[corrente_].nome = NomeSerieDaEtichetta(p.etichetta, lunghezzaNome);
      // Back to 1 and not 0, because the present point already belongs to the new block.
      conteggio = 1;
    }
    // The first block never passes through the branch above, so its series gets its name here.
    if (n > 0 && primoPunto && corrente_ == 0)
      serie_[corrente_].nome = NomeSerieDaEtichetta(p.etichetta, lunghezzaNome);
    primoPunto = false;
    QString etichetta = p.etichetta;
    if (n > 0) {
      // The part before the point is kept, so blocks labelled "1.Nord", "2.Nord" and "1.Sud",
      // "2.Sud" share the labels "1" and "2". A label without a point is kept whole.
      const qsizetype punto = etichetta.indexOf(QLatin1Char('.'));
      if (punto >= 0) etichetta = etichetta.left(punto);
    }
    serie_[corrente_].punti.push_back({etichetta, p.valore, QColor()});
    if (p.valore < 0) negativo_[corrente_] = true;
  }
  // Only the last block can be short, and it is filled with "*" points of value 0 so that it has
  // as many points as the others. A file without points gives one series made of n such points.
  if (n > 0)
    while (static_cast<int>(serie_[corrente_].punti.size()) < n)
      serie_[corrente_].punti.push_back({QStringLiteral("*"), 0.0, QColor()});
  ChiudiSerie();
  AggiornaVista();
}

// Adds the chosen analysis as one more series, since 0 points per series means no splitting. The
// copy replaces the chart data file, while the series already loaded stay in memory.
void FinestraGraficoConfronto::AggiungiDatiAnalisi() {
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Dati Analisi da confrontare"), CartellaDialoghi(), kFiltroDati);
  if (scelto.isEmpty()) return;
  if (!CopiaAnalisiSuDatiGrafico(CambiaEstensione(scelto, QStringLiteral("das")))) return;
  CaricaSerieGrafico(false, 0);
  StileEtichetteGrafico();
}

std::vector<platform::SerieGrafico> FinestraGraficoConfronto::SerieDaMostrare() const {
  // The series that hold points, in their order, each in its own colour.
  std::vector<platform::SerieGrafico> mostrate;
  for (int i = 0; i < 10; ++i) {
    // Unused series still carry the name "-"; leaving them out keeps them off the chart.
    if (serie_[i].punti.empty()) continue;
    platform::SerieGrafico s = serie_[i];
    // The colour follows the series' own index and not its place in the list shown, so skipping an
    // empty series does not shift the colours of those after it.
    s.colore = ColoreSerieConfronto(i, linee_);
    mostrate.push_back(std::move(s));
  }
  return mostrate;
}

// --- Entries ---------------------------------------------------------------------------------

namespace {

// The order matters: the data go in first, then RipristinaOpzioniEtichette applies the boxes to
// them. The boxes are read back after the modal showing, while the window still exists, and are
// stored however it was closed.
void MostraSingolo(const char* nome, const QString& caption, platform::TipoSerieGrafico tipo,
                   const QString& titoloProgetto) {
  FinestraGraficoSingolo finestra(nome, caption, tipo, titoloProgetto);
  finestra.CaricaDatiGrafico();
  finestra.RipristinaOpzioniEtichette();
  platform::MostraModale(finestra);
  finestra.SalvaOpzioniEtichette();
}

// The same steps as for a single chart, but marked as the first load, so the file's title becomes
// the chart's title. That can happen because the reset just before makes the load start at series
// 0.
void MostraConfronto(const char* nome, bool linee, int puntiPerSerie) {
  FinestraGraficoConfronto finestra(nome, QStringLiteral("Grafico multi barre"), linee);
  finestra.AzzeraGrafici();
  finestra.CaricaSerieGrafico(true, puntiPerSerie);
  finestra.RipristinaOpzioniEtichette();
  platform::MostraModale(finestra);
  finestra.SalvaOpzioniEtichette();
}

}  // namespace

// Only this single chart opens with a starting title; the others pass an empty one. Either is seen
// only when the chart data file cannot be read.
void MostraGraficoBarre() {
  MostraSingolo("TFormGbar", QStringLiteral("Grafico a barre"), platform::TipoSerieGrafico::Barre,
                kTitoloProgetto);
}
void MostraGraficoCircolare() {
  MostraSingolo("TFormGcir", QStringLiteral("Grafico circolare"), platform::TipoSerieGrafico::Torta,
                QString());
}
void MostraGraficoLineare() {
  MostraSingolo("TFormGlin", QStringLiteral("Grafico Lineare"), platform::TipoSerieGrafico::Linea,
                QString());
}
void MostraGraficoOrizzontale() {
  MostraSingolo("TFormGorz", QStringLiteral("Grafico orizzontale"),
                platform::TipoSerieGrafico::BarreOrizzontali, QString());
}
void MostraGraficoVolumetrico() {
  MostraSingolo("TFormGvol", QStringLiteral("Grafico Volumetrico"),
                platform::TipoSerieGrafico::Area, QString());
}
void MostraGraficoPunti() {
  MostraSingolo("TFormGpun", QStringLiteral("Grafico a Punti"), platform::TipoSerieGrafico::Punti,
                QString());
}
// puntiPerSerie is the length of the blocks into which the file is cut, one series each; 0 shows
// the whole file as one series.
void MostraGraficoMultiBarre(int puntiPerSerie) {
  MostraConfronto("TFormGtot", false, puntiPerSerie);
}
// Takes the same blocks as the bar window, but names cut from labels are limited to 10 characters
// instead of 100, and negative values need no special drawing.
void MostraGraficoMultiLinee(int puntiPerSerie) {
  MostraConfronto("TFormGtli", true, puntiPerSerie);
}

}  // namespace qo
