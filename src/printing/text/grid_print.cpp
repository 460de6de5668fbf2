/*
 * Lays out a table as A4 pages and draws it on a printer, into a PDF or as a preview picture. A
 * source table becomes a working grid whose row 0 holds source column numbers;
 * PreparaGrigliaStampa adds totals, drops unprinted columns and gives the grid that is printed.
 * One layout class then walks heading, table blocks and notes in millimetres, starting a page when
 * a block does not fit. The preview runs it twice, first to count pages. PDF takes the direct
 * writer when fonts and texts allow it, else Qt's. The current parameters and the printable width
 * are shared globals.
 */
#include "printing/text/grid_print.h"

#include "platform/colours.h"
#include "printing/text/grid_pdf_writer.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qo {

ParametriStampaGriglia ParametriGriglia;
QString DestinatarioEmailGriglia;
// Millimetres; each layout pass overwrites it in Esegui with the width the margins leave.
double LarghezzaStampabileGriglia = 190;

ParametriStampaGriglia::ParametriStampaGriglia() {
  carattereGriglia = QFont(QStringLiteral("Arial"), 9);
  carattereIntestazione = QFont(QStringLiteral("Arial"), 10);
  carattereNote = QFont(QStringLiteral("Arial"), 9);
}

void AzzeraStatoStampaGriglia() {
  ParametriGriglia = ParametriStampaGriglia();
  DestinatarioEmailGriglia.clear();
  LarghezzaStampabileGriglia = 190;
}

int AllineamentoColonnaGriglia(int n, const InsiemeColonne& a, const InsiemeColonne& b,
                               const InsiemeColonne& c, bool modoTipo) {
  // The result is 0 for left, 1 for right and 2 for centred, as InizioTestoCella reads it. Without
  // modoTipo the columns in a go left and the others right; with it, b goes right, c centred and
  // the others left. A number outside 0 to 255 is in no set.
  const auto in = [n](const InsiemeColonne& s) { return n >= 0 && n < 256 && s.test(size_t(n)); };
  if (!modoTipo) return in(a) ? 0 : 1;
  if (in(b)) return 1;
  if (in(c)) return 2;
  return 0;
}

bool ColonnaStampataGriglia(const QString& maschera, int n) {
  if (maschera.isEmpty()) return true;
  // Once a mask is given, a column beyond its end is not printed: "SNS" prints columns 0 and 2 and
  // drops 1, 3 and later.
  return n >= 0 && n < maschera.size() && maschera.at(n) == u'S';
}

QString TestoNumeroPagina(bool stampa, int pagina, int totale) {
  if (!stampa) return QString();
  // The total shows only when the caller knows it: page 2 of 5 gives "Pag. 2/5" in the preview,
  // while printer and PDF pass 1 and get "Pag. 2".
  if (totale > 1)
    return QStringLiteral("   Pag. ") + QString::number(pagina) + u'/' + QString::number(totale);
  if (pagina > 0) return QStringLiteral("   Pag. ") + QString::number(pagina);
  return QString();
}

QString TitoloSpaziato(const QString& titolo) {
  QString spaziato;
  for (QChar ch : titolo) {
    spaziato += ch;
    spaziato += u' ';
  }
  // The spaced form is twice as long: a title of 60 characters gives 120 and is used, one of 61
  // gives 122 and stays unspaced.
  return spaziato.size() > 120 ? titolo : spaziato;
}

void CompletaBoxImmagine(ParametriStampaGriglia& p, int larghezza, int altezza) {
  // A far edge below 1 counts as not given. With neither given the picture is 15 mm high, and the
  // missing width follows its proportions: 400 by 200 pixels from (10, 5) ends at y 20 and x = 400
  // * 15 / 200 + 10 = 40.
  if (p.immX2 < 1 && p.immY2 < 1) p.immY2 = p.immY1 + 15;
  if (larghezza <= 0 || altezza <= 0) return;
  if (p.immX2 < 1)
    p.immX2 = std::nearbyint(larghezza * (p.immY2 - p.immY1) / altezza) + p.immX1;
  else if (p.immY2 < 1)
    p.immY2 = std::nearbyint(altezza * (p.immX2 - p.immX1) / larghezza) + p.immY1;
}

BoxImmagineGriglia BoxImmagine(const ParametriStampaGriglia& p, int larghezza, int altezza) {
  ParametriStampaGriglia q = p;
  CompletaBoxImmagine(q, larghezza, altezza);
  BoxImmagineGriglia b{q.immX1, q.immY1, q.immX2, q.immY2};
  if ((q.centraX || q.centraY) && larghezza > 0 && altezza > 0) {
    const double lx = std::abs(q.immX2 - q.immX1), ly = std::abs(q.immY2 - q.immY1);
    // The picture takes the largest size that fits without distortion. For 160 by 160 pixels in a
    // box of 80 by 20 mm the scale is min(0.5, 0.125) = 0.125, so it is drawn 20 by 20 and centraX
    // moves it right by (80 - 20) / 2 = 30.
    const double scala = std::min(lx / larghezza, ly / altezza);
    // The side that limits takes the box's extent, the other the image's size times the scale.
    const double w = lx / larghezza <= ly / altezza ? lx : std::trunc(larghezza * scala);
    const double h = lx / larghezza <= ly / altezza ? std::trunc(altezza * scala) : ly;
    double x = q.immX1, y = q.immY1;
    if (q.centraX) x += std::trunc((lx - w) / 2);
    if (q.centraY) y += std::trunc((ly - h) / 2);
    b = {x, y, x + w, y + h};
  }
  return b;
}

// Keeps unaccented letters, digits, blanks, hyphens and underscores, and drops the rest without
// replacing it: "Qualità 2/3" becomes "Qualit 23".
QString PulisciNomeDocumentoGriglia(const QString& nome) {
  QString r;
  for (QChar ch : nome.trimmed()) {
    const char16_t u = ch.unicode();
    if (u == u' ' || u == u'-' || u == u'_' || (u >= u'0' && u <= u'9') ||
        (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
      r += ch;
  }
  return r;
}

GrigliaLavoro GrigliaLavoroDa(const TabellaTesto& s, const QString& ordine) {
  GrigliaLavoro g;
  const int colonne = s.colonne;
  // The source column of each working column.
  std::vector<int> fonte(static_cast<size_t>(colonne), 0);
  for (int k = 0; k < colonne; ++k) fonte[size_t(k)] = k;
  if (!ordine.trimmed().isEmpty()) {
    // In "2|0|1|" the first working column shows source column 2. The closing bar leaves an empty
    // last field, which must not count as column 0, so the loop ends there and the columns from
    // there on keep their own number; other unreadable fields give column 0.
    const QStringList campi = ordine.split(u'|');
    for (int k = 0; k < colonne && k < campi.size(); ++k) {
      if (k == campi.size() - 1 && campi[k].trimmed().isEmpty()) break;
      bool ok = false;
      const int n = campi[k].trimmed().toInt(&ok);
      fonte[size_t(k)] = ok ? n : 0;
    }
  }
  QStringList numeri;
  for (int k = 0; k < colonne; ++k) {
    numeri << QString::number(fonte[size_t(k)]);
    const int f = fonte[size_t(k)];
    g.larghezze << std::max(1, f >= 0 && f < colonne ? s.Larghezza(f) : s.Larghezza(k));
  }
  // Row 0 carries the source numbers as text, so later steps can match masks and sets to the
  // original columns. The table's own rows follow from row 1.
  g.righe << numeri;
  for (int r = 0; r < s.NumeroRighe(); ++r) {
    QStringList riga;
    for (int k = 0; k < colonne; ++k) {
      const int f = fonte[size_t(k)];
      riga << (f >= 0 && f < colonne ? s.Cella(f, r) : QString());
    }
    g.righe << riga;
  }
  return g;
}

QString OrdineColonneGriglia(const GrigliaLavoro& g) {
  QString r;
  if (g.righe.isEmpty()) return r;
  for (const QString& n : g.righe.first()) r += n.trimmed() + u'|';
  return r;
}

int UltimaRigaGrigliaLavoro(const GrigliaLavoro& g) {
  // Column 0 is not looked at, so a row with text only there does not count as filled. With
  // nothing found the answer is 1.
  for (int r = int(g.righe.size()) - 1; r >= 1; --r)
    for (int k = 1; k < g.righe[r].size(); ++k)
      if (!g.righe[r][k].isEmpty()) return r;
  return 1;
}

namespace {

bool Scelta(const QString& s, int n) { return n >= 0 && n < s.size() && s.at(n) == u'S'; }

// The number of a cell of a totalled column: blanks, digits, "+", ",", "-" and "." only.
double ValoreCellaTotale(const QString& testo) {
  QString pulito;
  for (QChar ch : testo)
    if (ch.isDigit() || ch == u' ' || ch == u'+' || ch == u',' || ch == u'-' || ch == u'.')
      pulito += ch;
  return ConvertiReale(pulito, 17);
}

void CalcolaTotaliGriglia(GrigliaLavoro& g, int& ultimaRiga, const ParametriStampaGriglia& p) {
  const int colonne = g.colonne();
  if (colonne == 0) return;
  // The totals row of an earlier run is undone first.
  int riga = ultimaRiga + 1;
  // ultimaRiga counts the rows after the headings, one less than the last row's index in the
  // working grid: with three data rows in working rows 2 to 4 it is 3. A "#" in column 0 marks a
  // totals row, which is blanked so that a repeated print does not add the old totals in.
  if (riga < g.righe.size() && g.righe[riga].value(0).contains(u'#')) {
    g.righe[riga] = QStringList(QString::number(riga));
    while (g.righe[riga].size() < colonne) g.righe[riga] << QString();
    --ultimaRiga;
  }
  if (!p.totali || ultimaRiga <= 1) return;
  riga = ultimaRiga + 1;
  if (riga >= g.righe.size() || !g.righe[riga].value(0).contains(u'#')) {
    // The row after the data becomes the totals row (appended when the grid ends there).
    ++ultimaRiga;
    // ultimaRiga has just gone up by one, so riga is now the row after the data: from three data
    // rows it becomes 4 and the totals land in working row 5.
    riga = ultimaRiga + 1;
    while (g.righe.size() <= riga) {
      QStringList vuota;
      for (int k = 0; k < colonne; ++k) vuota << QString();
      g.righe << vuota;
    }
    while (g.righe[riga].size() < colonne) g.righe[riga] << QString();
    g.righe[riga][0] = QStringLiteral("#");
  }
  QStringList& t = g.righe[riga];
  if (p.colonnaEtichetta > 0 && p.colonnaEtichetta < colonne)
    t[p.colonnaEtichetta] = p.etichettaTotali;
  for (int k = 0; k < colonne; ++k) {
    if (!Scelta(p.colonneTotali, k)) continue;
    double somma = 0.0;
    for (int r = 2; r < riga; ++r) somma += ValoreCellaTotale(g.righe[r].value(k));
    t[k] = FormattaNumero(p.arrotondamenti.value(k, 0), true, somma);
  }
}

}  // namespace

GrigliaStampaGrafica PreparaGrigliaStampa(GrigliaLavoro& lavoro, int& ultimaRiga,
                                          const QString& maschera, const InsiemeColonne& a,
                                          const InsiemeColonne& b, const InsiemeColonne& c,
                                          bool modoTipo, const ParametriStampaGriglia& p) {
  // Comes first because it can lengthen the grid, and it hands the changed ultimaRiga back to the
  // caller.
  CalcolaTotaliGriglia(lavoro, ultimaRiga, p);
  GrigliaStampaGrafica g;
  const int colonne = lavoro.colonne();
  const auto numero = [&](int k) {
    bool ok = false;
    // Masks, colour choices and alignment sets speak of source columns, so each working column is
    // looked up by its number in row 0, or by its own position when that cell is not a number.
    const int n = lavoro.righe.first().value(k).toInt(&ok);
    return ok ? n : k;
  };
  // The column range: unprinted columns at both ends are dropped (never the first).
  int ultima = colonne - 1;
  while (ultima > 0 && !ColonnaStampataGriglia(maschera, numero(ultima))) --ultima;
  int prima = 0;
  while (prima < ultima && !ColonnaStampataGriglia(maschera, numero(prima))) ++prima;
  for (int r = 1; r < lavoro.righe.size(); ++r) g.righe << QStringList();
  for (int k = prima; k <= ultima && colonne > 0; ++k) {
    const int n = numero(k);
    if (!ColonnaStampataGriglia(maschera, n)) continue;
    // Red wins over blue when a column has both. The tags travel in front of the cell's text and
    // Cella takes them off again.
    QString tag;
    if (Scelta(p.rosso, n))
      tag = QStringLiteral("<ColRed>");
    else if (Scelta(p.blu, n))
      tag = QStringLiteral("<ColBlue>");
    if (Scelta(p.grassetto, n)) tag += QStringLiteral("<Bold>");
    for (int r = 1; r < lavoro.righe.size(); ++r)
      g.righe[r - 1] << tag + lavoro.righe[r].value(k);
    g.allineamenti << AllineamentoColonnaGriglia(n, a, b, c, modoTipo);
    g.larghezze << lavoro.larghezze.value(k, 64);
  }
  return g;
}

namespace {

// One pass of the layout over a painter; lengths in millimetres from the printable area's
// top-left corner.
class PassoGriglia {
 public:
  // Exactly one of q_ and diretto_ is set, by the constructor chosen. The grid, the parameters and
  // nuovaPagina are held by reference, so they must outlive the pass.
  PassoGriglia(QPainter& pittore, UscitaGriglia uscita, const GrigliaStampaGrafica& g,
               const ParametriStampaGriglia& p, int totalePagine,
               const std::function<bool()>& nuovaPagina)
      : q_(&pittore),
        dispositivo_(pittore.device()),
        uscita_(uscita),
        g_(g),
        p_(p),
        totale_(totalePagine),
        nuova_(nuovaPagina) {}
  // The PDF pass drawn by the direct writer; the device gives the page's units and the fonts'
  // heights (Qt's PDF writer of the same page, never painted on).
  PassoGriglia(ScrittorePdfGriglia& scrittore, const QPaintDevice& dispositivo,
               const GrigliaStampaGrafica& g, const ParametriStampaGriglia& p,
               const std::function<bool()>& nuovaPagina)
      : diretto_(&scrittore),
        dispositivo_(&dispositivo),
        uscita_(UscitaGriglia::Pdf),
        g_(g),
        p_(p),
        totale_(1),
        nuova_(nuovaPagina) {}

  bool Esegui(int ultimaRiga, int rigaSeparatrice, QString& errore, int& pagine);

 private:
  QPainter* q_ = nullptr;                   // the painter, or
  ScrittorePdfGriglia* diretto_ = nullptr;  // the direct PDF writer
  const QPaintDevice* dispositivo_;
  UscitaGriglia uscita_;
  const GrigliaStampaGrafica& g_;
  const ParametriStampaGriglia& p_;
  int totale_;
  const std::function<bool()>& nuova_;
  double larghFoglio_ = 210, altFoglio_ = 297, larghezza_ = 0, altezza_ = 0;
  // Device units per millimetre, about 23.6 at 600 units an inch.
  double ux_ = 0, uy_ = 0;
  // pos_ is where the next block starts on the page. offset_ is the height of the pages above and
  // grows only in the preview and the measuring pass, where all pages lie in one tall picture.
  double pos_ = 0, offset_ = 0;
  int pagina_ = 1;
  bool sottolineaTitoli_ = true;
  bool fallito_ = false;
  QString errore_;
  std::vector<double> x_;
  QFont font_;
  int colore_ = 0;
  unsigned penna_ = 0;  // the lines' colour (0xRRGGBB) for the direct writer
  FamigliaPdf famiglia_ = FamigliaPdf::Helvetica;  // the standard family of font_
  // The height and ascent of the cell fonts measured so far (direct writer): by Arial in place
  // of font_, bold and italic, size in points.
  struct MetricaCellaGriglia {
    bool arial;
    int stile;
    double punti;
    double altezza, ascesa;
  };
  std::vector<MetricaCellaGriglia> metriche_;

  bool Disegna() const { return uscita_ != UscitaGriglia::Misura; }
  int X(double x) const { return int(std::nearbyint((p_.margineSx + x) * ux_)); }
  int Y(double y) const { return int(std::nearbyint((p_.margineSup + y + offset_) * uy_)); }
  int Variazione() const {
    return (uscita_ == UscitaGriglia::Stampante || uscita_ == UscitaGriglia::Pdf)
               ? p_.variazioneCarattere
               : 0;
  }
  // The font of a block and its colour, which the block's cells take unless a tag changes it.
  void ImpostaFont(const QFont& f, int colore) {
    colore_ = colore;
    font_ = f;
    font_.setPointSizeF(std::max(1.0, f.pointSizeF() + Variazione()));
    if (q_) q_->setFont(font_);
    if (diretto_) {
      // The heading font is set even when no heading is printed, and then it has not been checked;
      // Helvetica serves in that case. The cached measures belong to the font before and are
      // dropped.
      famiglia_ = FamigliaPdfDi(font_).value_or(FamigliaPdf::Helvetica);
      metriche_.clear();
    }
  }
  // In millimetres, unlike LarghezzaTesto, which gives device units.
  double AltezzaTesto() const {
    return QFontMetricsF(font_, dispositivo_).height() / (uy_ > 0 ? uy_ : 1);
  }
  double LarghezzaTesto(const QString& t) const {
    if (diretto_)
      return diretto_->LarghezzaTesto({famiglia_, font_.bold(), font_.italic()},
                                      PixelPunti(font_.pointSizeF()), t);
    return QFontMetricsF(font_, dispositivo_).horizontalAdvance(t);
  }
  // A font size in points in device units.
  double PixelPunti(double punti) const {
    return std::max(1.0, punti) * dispositivo_->logicalDpiY() / 72.0;
  }
  static unsigned RgbDaColore(int colore) {
    // Swaps the outer bytes, since the parameters keep blue on top: 0x0000FF, red, becomes
    // 0xFF0000.
    return unsigned((colore & 0xFF) << 16 | (colore & 0xFF00) | ((colore >> 16) & 0xFF));
  }
  void PennaLinee() {
    penna_ = RgbDaColore(p_.coloreLinee);
    if (!q_) return;
    const QColor c = platform::ColoreDaBgr(p_.coloreLinee);
    q_->setPen(QPen(c, 0));
  }
  void Linea(double x1, double y1, double x2, double y2) {
    if (!Disegna()) return;
    if (diretto_)
      diretto_->Linea(X(x1), Y(y1), X(x2), Y(y2), penna_);
    else
      q_->drawLine(X(x1), Y(y1), X(x2), Y(y2));
  }
  void Rettangolo(double x1, double y1, double x2, double y2) {
    if (!Disegna()) return;
    const QRect r(QPoint(X(x1), Y(y1)), QPoint(X(x2), Y(y2)));
    if (diretto_)
      diretto_->Rettangolo(r, penna_);
    else
      q_->drawRect(r);
  }
  const MetricaCellaGriglia& MetricaCella(bool arial, int stile, double punti);
  void ContornoPagina();
  bool NuovaPagina(double y);
  void Cella(QString testo, int allineamento, double x, double y, double larghezza, int stile,
             double dimensione);
  bool EntraInPagina(bool cornice, double altezzaRiga, double extra, int prima, int& ultima,
                     bool& eccede, double& fondo);
  void Intestazione();
  void Immagine();
  void ColonneStampa(int ultimaRiga);
  bool BloccoTabella(int prima, int ultimaRiga, int rigaSeparatrice, double h, int& prossima,
                     bool& completo, double& fondo);
  bool BloccoNote(const QStringList& righe, int& prima, bool& completo, double& fondo);
};

void PassoGriglia::ContornoPagina() {
  // Only the preview has a sheet to draw. The direct writer's pass is a PDF one and stops here, so
  // q_ is set below this line.
  if (uscita_ != UscitaGriglia::Anteprima) return;
  q_->save();
  q_->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
  const QRect r(QPoint(X(1 - p_.margineSx), Y(1 - p_.margineSup)),
                QPoint(X(larghezza_ + p_.margineDx + 1), Y(altezza_ + p_.margineInf + 1)));
  q_->fillRect(r.adjusted(6, 6, 6, 6), Qt::black);
  q_->fillRect(r, Qt::white);
  q_->drawRect(r);
  q_->restore();
}

// Moves down the page as well as opening a new one: up to altezza_ it only sets pos_, beyond it a
// page starts at 0. Callers that want a new page in any case pass a y past the bottom.
bool PassoGriglia::NuovaPagina(double y) {
  if (y <= altezza_) {
    pos_ = y;
    return true;
  }
  ++pagina_;
  pos_ = 0;
  if (uscita_ == UscitaGriglia::Anteprima || uscita_ == UscitaGriglia::Misura) {
    offset_ += altFoglio_;
    ContornoPagina();
  } else if (nuova_ && !nuova_()) {
    errore_ = QStringLiteral("una nuova pagina non può essere aggiunta");
    fallito_ = true;
    return false;
  }
  PennaLinee();
  if (p_.intestazione && p_.intestazioneOgniPagina) {
    // A repeated heading leaves its own font set. The table's font is put back because
    // BloccoTabella draws with the font it finds; BloccoNote sets its own.
    Intestazione();
    ImpostaFont(p_.carattereGriglia, p_.coloreGriglia);
  }
  return true;
}

const PassoGriglia::MetricaCellaGriglia& PassoGriglia::MetricaCella(bool arial, int stile,
                                                                    double punti) {
  // A print uses few combinations, so a linear search does. The reference lasts only until the
  // next measure is added or ImpostaFont clears the list.
  for (const MetricaCellaGriglia& m : metriche_)
    if (m.arial == arial && m.stile == stile && m.punti == punti) return m;
  QFont f = font_;
  if (arial) f.setFamily(QStringLiteral("Arial"));
  f.setBold(stile & 1);
  f.setItalic(stile & 2);
  f.setUnderline(false);
  f.setStrikeOut(false);
  f.setPointSizeF(std::max(1.0, punti));
  const QFontMetricsF m(f, dispositivo_);
  metriche_.push_back({arial, stile, punti, m.height(), m.ascent()});
  return metriche_.back();
}

// Where a cell's text starts, from its alignment (1 right, 2 centred, else left) and the room
// the cell leaves it: a small inner margin, and a text wider than its cell starts at the left.
int InizioTestoCella(int allineamento, int sinistra, int destra, double tw) {
  // For a cell from 100 to 200 and a text 40 wide, 60 units are free: right starts at 200 - 40 - 3
  // = 157, centred at 130, left at 102. A text 120 wide starts at 100 and runs over the right
  // edge.
  const int w = destra - sinistra;
  const int libero = w - int(tw);
  if (tw < w && allineamento == 1) return destra - int(tw) - std::min(3, libero);
  if (tw < w && allineamento == 2) return sinistra + libero / 2;
  return sinistra + std::max(0, std::min(2, libero));
}

void PassoGriglia::Cella(QString testo, int allineamento, double x, double y, double larghezza,
                         int stile, double dimensione) {
  // y is the middle of the line, not its top. A cell narrower than a tenth of a millimetre is left
  // out.
  if (!Disegna() || larghezza < 0.1 || y < 0.1) return;
  // Nothing to draw for a text of blanks (looked at without a trimmed copy of every cell).
  if (std::all_of(testo.cbegin(), testo.cend(), [](QChar ch) { return ch.isSpace(); })) return;
  int colore = colore_;
  bool arial = false;
  // The style tags in front of the text (most cells have none).
  if (testo.contains(u'<')) {
    if (testo.contains(QStringLiteral("<Bold>"))) {
      stile |= 1;
      testo.remove(QStringLiteral("<Bold>"));
    }
    if (testo.contains(QStringLiteral("<Size3>"))) {
      dimensione += 3;
      testo.remove(QStringLiteral("<Size3>"));
    }
    if (testo.contains(QStringLiteral("<Size6>"))) {
      dimensione += 6;
      testo.remove(QStringLiteral("<Size6>"));
    }
    static const std::pair<const char*, int> colori[] = {{"<ColRed>", 0x0000FF},
                                                         {"<ColBlue>", 0xFF0000},
                                                         {"<ColGreen>", 0x008000},
                                                         {"<ColViola>", 0x800080}};
    for (const auto& [tag, valore] : colori) {
      const QString t = QString::fromLatin1(tag);
      if (testo.contains(t)) {
        colore = valore;
        testo.remove(t);
        break;
      }
    }
    if (testo.contains(QStringLiteral("<CarArial>"))) {
      arial = true;
      testo.remove(QStringLiteral("<CarArial>"));
    }
  }
  double punti = dimensione + Variazione();
  const int sinistra = X(x);
  const int w = int(std::nearbyint(larghezza * ux_));
  const int destra = sinistra + w;
  if (diretto_) {
    // The standard font's widths scale with the size: the text is measured once.
    const ScrittorePdfGriglia::Carattere c{arial ? FamigliaPdf::Helvetica : famiglia_,
                                           (stile & 1) != 0, (stile & 2) != 0};
    const double unitario = diretto_->LarghezzaTesto(c, 1.0, testo);
    double tw = unitario * PixelPunti(punti);
    if (!p_.troncaDati && tw > w) {
      // With troncaDati the text keeps its size and is clipped instead. Otherwise a 9-point text
      // 1.4 times as wide as its cell goes to 8, 7 and 6, where 1.4 * 6 / 9 = 0.93 fits; the floor
      // would be 4, as 4.5 rounds to even.
      const double minimo = std::max(3.0, std::min(std::nearbyint(punti / 2), punti));
      do {
        punti -= 1;
        tw = unitario * PixelPunti(punti);
      } while (tw > w && punti > minimo);
    }
    const MetricaCellaGriglia& m = MetricaCella(arial, stile & 3, punti);
    const int th = int(m.altezza);
    const int alto = Y(y) - th / 2;
    const int inizio = InizioTestoCella(allineamento, sinistra, destra, tw);
    // Vertically centred in the cell's line as Qt centres it; clipped to the cell only when
    // the text runs past it.
    const double linea = alto + (th - m.altezza) / 2 + m.ascesa;
    const QRect cella(QPoint(sinistra, alto), QPoint(destra, alto + th));
    // Only a text that needs it pays for the save, clip and restore. The extra 1 is there because
    // a QRect built from two points includes its last column.
    const bool taglia = inizio < sinistra || inizio + tw > destra + 1;
    diretto_->Testo(c, PixelPunti(punti), RgbDaColore(colore), inizio, linea, testo,
                    taglia ? &cella : nullptr);
    return;
  }
  QFont f = font_;
  if (arial) f.setFamily(QStringLiteral("Arial"));
  f.setBold(stile & 1);
  f.setItalic(stile & 2);
  f.setUnderline(stile & 4);
  f.setStrikeOut(stile & 8);
  f.setPointSizeF(std::max(1.0, punti));
  double tw = QFontMetricsF(f, dispositivo_).horizontalAdvance(testo);
  if (!p_.troncaDati && tw > w) {
    // The text is made smaller a point at a time, at least once, down to half its size or
    // 3 points, whichever is larger.
    const double minimo = std::max(3.0, std::min(std::nearbyint(punti / 2), punti));
    do {
      punti -= 1;
      f.setPointSizeF(std::max(1.0, punti));
      tw = QFontMetricsF(f, dispositivo_).horizontalAdvance(testo);
    } while (tw > w && punti > minimo);
  }
  const int th = int(QFontMetricsF(f, dispositivo_).height());
  const int alto = Y(y) - th / 2;
  const int inizio = InizioTestoCella(allineamento, sinistra, destra, tw);
  q_->save();
  q_->setFont(f);
  q_->setPen(platform::ColoreDaBgr(colore));
  q_->setClipRect(QRect(QPoint(sinistra, alto), QPoint(destra, alto + th)));
  q_->drawText(QRectF(inizio, alto, std::max<double>(tw, w) + 4, th),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, testo);
  q_->restore();
}

bool PassoGriglia::EntraInPagina(bool cornice, double h, double extra, int prima, int& ultima,
                                 bool& eccede, double& fondo) {
  if (h <= 0) h = AltezzaTesto();
  // The rows number ultima - prima + 1, so of the table's 3.5 extra lines one is a row and 2.5
  // hold title and headings.
  const auto calcola = [&] { return (ultima - prima + extra) * h * p_.interlinea + pos_; };
  fondo = calcola();
  // Judged on all the rows asked for, before ultima is lowered, so it tells the caller that more
  // pages follow.
  eccede = fondo > altezza_;
  if (eccede && h * p_.interlinea > 0) {
    // Straight to about the last row that fits (two past it, for rounding), so that a page
    // of a long grid does not count down from the grid's last row; the loop below settles it.
    const double righe = std::floor((altezza_ - pos_) / (h * p_.interlinea) - extra);
    if (righe + 2 < double(ultima - prima)) ultima = prima + int(std::max(righe + 2, -1.0));
    // With lines of 5 mm, pos_ 20, altezza_ 270, prima 1 and extra 3.5, the estimate is 46, so
    // ultima starts at 1 + 48 = 49. The loop goes back to 47, whose bottom is (46 + 3.5) * 5 + 20
    // = 267.5.
    fondo = calcola();
  }
  // Ends with ultima one below prima when not a single row fits.
  while (fondo > altezza_ && ultima >= prima) {
    --ultima;
    fondo = calcola();
  }
  const bool entra = fondo <= altezza_ && ultima >= prima;
  if (entra && cornice) Rettangolo(1, pos_, larghezza_, fondo);
  return entra;
}

void PassoGriglia::Intestazione() {
  if (!p_.intestazione) return;
  const QStringList righe = p_.righeIntestazione + p_.datiIntestazione;
  if (righe.isEmpty()) return;
  ImpostaFont(p_.carattereIntestazione, p_.coloreIntestazione);
  const double h = AltezzaTesto();
  const double passo = h * p_.interlinea;
  const double fondo = (righe.size() + 0.3) * passo + pos_;
  if (p_.immagine) Immagine();
  if (p_.intestazioneBordo) Rettangolo(1, pos_, larghezza_, fondo);
  double y = pos_ + 0.7 * passo;
  for (const QString& r : righe) {
    Cella(r, 0, 2, y, larghezza_ - 3, 0, p_.carattereIntestazione.pointSizeF());
    y += passo;
  }
  pos_ = fondo + p_.spazioBlocchi;
}

void PassoGriglia::Immagine() {
  if (!Disegna()) return;
  const QString nome = p_.fileImmagine.trimmed();
  const QString file = nome.contains(u'\\') || nome.contains(u'/')
                           ? nome
                           : CompletaPercorso(DirArchivi, nome);
  QImage bitmap;
  if (nome.isEmpty() || !platform::EsisteFile(file) || !bitmap.load(file) || bitmap.isNull()) {
    if (uscita_ != UscitaGriglia::Misura)
      MostraErrore(QStringLiteral("File immagine \"") + nome + QStringLiteral("\" non trovato"));
    return;
  }
  const BoxImmagineGriglia b = BoxImmagine(p_, bitmap.width(), bitmap.height());
  // The box is measured from the top of the printable area, not from pos_, and Y puts it on the
  // current preview page.
  const QRect r(QPoint(X(b.x1), Y(b.y1)), QPoint(X(b.x2), Y(b.y2)));
  // With the path as key, a heading repeated on each page stores the picture's data once.
  if (diretto_)
    diretto_->Immagine(file, bitmap, r);
  else
    q_->drawImage(r, bitmap);
}

// Fills x_ with the column edges in millimetres. Each column gets a wanted width, from the table's
// own widths or from its texts, and the wanted widths are then shared out over the printable
// width. Where they serve only as weights, their unit does not matter.
void PassoGriglia::ColonneStampa(int ultimaRiga) {
  ImpostaFont(p_.carattereGriglia, p_.coloreGriglia);
  const int n = g_.colonne();
  std::vector<double> largo(size_t(n), 6.0), totale(size_t(n), 0.0);
  const int maxCar = p_.maxCarColonna > 0 ? p_.maxCarColonna : 75;
  if (p_.spaziaComeTabella) {
    double s = 0;
    for (int k = 0; k < n; ++k) s += g_.larghezze[k] + 1;
    for (int k = 0; k < n; ++k)
      largo[size_t(k)] = totale[size_t(k)] =
          s > 0 ? std::nearbyint(g_.larghezze[k] * 1000.0 / s) : 6.0;
  } else {
    for (int r = 1; r <= ultimaRiga && r < g_.righe.size(); ++r)
      for (int k = 0; k < n; ++k) {
        // Device units, of the first maxCar characters only, so one very long text cannot claim
        // the whole page. Widths of 1 to 5 count as 6, then 3 units of room are added: 200 becomes
        // 203. An empty text adds 6 to the sum and leaves the widest as it is.
        const double a = std::ceil(LarghezzaTesto(g_.righe[r].value(k).left(maxCar)));
        const double aa = (a >= 1 && a <= 5) ? 6 : a;
        if (aa > 5) {
          totale[size_t(k)] += aa + 3;
          largo[size_t(k)] = std::max(largo[size_t(k)], aa + 3);
        } else if (aa == 0) {
          totale[size_t(k)] += 6;
        }
      }
  }
  x_.assign(size_t(n) + 1, 0.0);
  x_[0] = 1;
  double W = 0;
  for (double v : largo) W += v;
  const double disponibile = larghezza_ - 1 - 0.3;
  const auto mm = [this](double unita) { return ux_ > 0 ? unita / ux_ : 0.0; };
  const auto proporzionale = [&] {
    // Wanted widths of 100 and 300 over 188.7 mm give the first column 47.175 and put its right
    // edge at 48.175. The last edge is set at the end of the method.
    for (int i = 0; i + 1 < n; ++i)
      x_[size_t(i) + 1] = x_[size_t(i)] + (W > 0 ? largo[size_t(i)] * disponibile / W : 0);
  };
  // Columns that fit are stretched to fill the page. Averages count only for columns that do not
  // fit, and only when they are asked for.
  if (mm(W) <= disponibile || !(p_.mediaColonne && !p_.spaziaComeTabella)) {
    proporzionale();
  } else {
    // From here on totale holds the average width per row instead of the sum.
    for (double& t : totale) t = ultimaRiga > 0 ? std::floor(t / ultimaRiga) : 0;
    std::vector<bool> numerica(size_t(n), false);
    static const QRegularExpression etichette(QStringLiteral("<[A-Za-z0-9]+>"));
    for (int k = 0; k < n; ++k) {
      // A numeric column has at least one filled cell and only digits, blanks, commas, hyphens,
      // points and slashes, so dates count as well; style tags are taken out first.
      bool qualcuno = false, tutti = true;
      for (int r = 2; r < g_.righe.size(); ++r) {
        QString t = g_.righe[r].value(k);
        if (t.contains(u'<')) t.remove(etichette);
        t = t.trimmed();
        if (t.isEmpty()) continue;
        qualcuno = true;
        for (QChar ch : t)
          if (!(ch.isDigit() || ch == u' ' || ch == u',' || ch == u'-' || ch == u'.' ||
                ch == u'/'))
            tutti = false;
      }
      numerica[size_t(k)] = qualcuno && tutti;
    }
    double tn = 0, tt = 0, ta = 0;
    for (int k = 0; k < n; ++k) {
      if (numerica[size_t(k)]) {
        tn += largo[size_t(k)];
      } else {
        tt += largo[size_t(k)];
        ta += totale[size_t(k)];
      }
    }
    // Numeric columns keep their full measured width when all of them fit together, and the text
    // columns share the rest by widest plus average. Weights of 300 + 100 and 150 + 50 share 120
    // mm as 80 and 40.
    if (mm(tn) <= disponibile && tt + ta > 0) {
      const double resto = disponibile - mm(tn + 1);
      for (int i = 0; i + 1 < n; ++i)
        x_[size_t(i) + 1] = x_[size_t(i)] + (numerica[size_t(i)]
                                                 ? mm(largo[size_t(i)])
                                                 : (largo[size_t(i)] + totale[size_t(i)]) *
                                                       resto / (tt + ta));
    } else {
      double t2 = 0;
      for (int k = 0; k < n; ++k) {
        // When the numeric columns alone do not fit, or there is no text column, each numeric one
        // counts its widest text twice. That favours it over a text column whose average is well
        // below its widest.
        if (numerica[size_t(k)]) totale[size_t(k)] = largo[size_t(k)];
        t2 += totale[size_t(k)];
      }
      for (int i = 0; i + 1 < n; ++i)
        x_[size_t(i) + 1] =
            x_[size_t(i)] + (largo[size_t(i)] + totale[size_t(i)]) * disponibile / (W + t2);
    }
  }
  x_[size_t(n)] = larghezza_ - 0.3;
}

bool PassoGriglia::BloccoTabella(int prima, int ultimaRiga, int rigaSeparatrice, double h,
                                 int& prossima, bool& completo, double& fondo) {
  int ultima = ultimaRiga;
  bool eccede = false;
  // ultima comes back as the last row that fits on this page, and the frame down to fondo is
  // already drawn.
  const bool entra = EntraInPagina(true, h, 3.5, prima, ultima, eccede, fondo);
  completo = !eccede;
  prossima = prima;
  if (!entra) return false;
  const double hs = h * p_.interlinea * 1.05;
  Linea(1, pos_ + 1.2 * hs, larghezza_, pos_ + 1.2 * hs);
  if (sottolineaTitoli_) Linea(1, pos_ + 2.2 * hs, larghezza_, pos_ + 2.2 * hs);
  const double dimensione = p_.carattereGriglia.pointSizeF();
  Cella(TitoloSpaziato(p_.titolo) + TestoNumeroPagina(p_.numeroPagina, pagina_, totale_), 2, 2,
        pos_ + 0.5 * hs, larghezza_ - 2.5, 1, dimensione + 1);
  // Only moves pos_ below the title: the block was just found to fit, so no page starts here.
  if (!NuovaPagina(pos_ + 1.2 * hs)) return false;
  const int n = g_.colonne();
  for (int i = 1; i < n; ++i) Linea(x_[size_t(i)], pos_, x_[size_t(i)], fondo);
  double y = pos_ + 0.5 * hs;
  for (int i = 0; i < n; ++i)
    Cella(g_.righe[0].value(i), g_.allineamenti[i], x_[size_t(i)] + 0.5, y,
          x_[size_t(i) + 1] - x_[size_t(i)] - 0.9, 1,
          sottolineaTitoli_ ? dimensione - 2 : dimensione);
  const double passo = h * p_.interlinea;
  const int maxCar = p_.maxCarColonna > 0 ? p_.maxCarColonna : 75;
  for (int r = prima; r <= ultima; ++r) {
    y += passo;
    for (int i = 0; i < n; ++i) {
      QString t = r < g_.righe.size() ? g_.righe[r].value(i) : QString();
      if (p_.taglia && t.size() > maxCar) t = t.left(maxCar);
      Cella(t, g_.allineamenti[i], x_[size_t(i)] + 0.5, y,
            x_[size_t(i) + 1] - x_[size_t(i)] - 0.9, 0, dimensione);
    }
    // The line falls halfway between two rows. The last row needs none, as the frame closes it,
    // unless it is the separating row.
    if (r == rigaSeparatrice || (p_.stampaGriglia && r != ultima))
      Linea(x_[0], y + passo / 2, x_[size_t(n)], y + passo / 2);
  }
  prossima = ultima + 1;
  return true;
}

bool PassoGriglia::BloccoNote(const QStringList& righe, int& prima, bool& completo,
                              double& fondo) {
  ImpostaFont(p_.carattereNote, p_.coloreNote);
  const double h = AltezzaTesto();
  // Here ultima is one past the last line, unlike in the table, so the loop below stops before it.
  int ultima = int(righe.size());
  bool eccede = false;
  const bool entra = EntraInPagina(p_.noteBordo, h, 1.1, prima, ultima, eccede, fondo);
  completo = !eccede;
  if (!entra) return false;
  double y = pos_ + 0.75 * h;
  const double passo = h * p_.interlinea;
  for (int r = prima; r < ultima; ++r) {
    Cella(righe[r], 0, 2, y, larghezza_ - 2.5, 0, p_.carattereNote.pointSizeF());
    y += passo;
  }
  prima = ultima;
  return true;
}

bool PassoGriglia::Esegui(int ultimaRiga, int rigaSeparatrice, QString& errore, int& pagine) {
  if (p_.orientamento == 1) {
    larghFoglio_ = 297;
    altFoglio_ = 210;
  }
  const QPaintDevice* d = dispositivo_;
  ux_ = d->width() / larghFoglio_;
  // The preview picture can be several sheets high, so its height does not give the size of one
  // page; the horizontal scale serves for both directions.
  uy_ = uscita_ == UscitaGriglia::Anteprima || uscita_ == UscitaGriglia::Misura
            ? ux_
            : d->height() / altFoglio_;
  // Margins of 10 mm on both sides leave floor(210 - 20 - 1) = 189. The height gives up 10 mm on
  // top of its margins.
  larghezza_ = std::floor(larghFoglio_ - p_.margineSx - p_.margineDx - 1);
  LarghezzaStampabileGriglia = larghezza_;
  altezza_ = std::floor(altFoglio_ - p_.margineSup - p_.margineInf - 10);
  sottolineaTitoli_ = rigaSeparatrice != -3 || p_.stampaGriglia;
  if (q_) q_->setBrush(Qt::NoBrush);
  ImpostaFont(p_.carattereIntestazione, p_.coloreIntestazione);
  PennaLinee();
  ContornoPagina();
  PennaLinee();
  Intestazione();
  const auto bloccato = [&](const QString& cosa) {
    errore = QStringLiteral("la pagina non può contenere ") + cosa +
             QStringLiteral(": margini o intestazione troppo grandi");
    return false;
  };
  if (larghezza_ <= 2 || altezza_ <= 2) return bloccato(QStringLiteral("la tabella"));
  const int n = g_.colonne();
  if (n > 0 && ultimaRiga > 0 && !g_.righe.isEmpty()) {
    // Sets the table's font too, so the line height has to be read after it.
    ColonneStampa(ultimaRiga);
    const double h = AltezzaTesto();
    int prima = 1;
    const int ultima = std::min<int>(ultimaRiga, int(g_.righe.size()) - 1);
    int senzaProgresso = 0;
    while (prima <= ultima) {
      int prossima = prima;
      bool completo = false;
      double fondo = 0;
      BloccoTabella(prima, ultima, rigaSeparatrice, h, prossima, completo, fondo);
      if (fallito_) break;
      // Two pages in a row that hold not even one row: the next would not either.
      senzaProgresso = prossima == prima ? senzaProgresso + 1 : 0;
      // The first miss is allowed because a heading printed only on the first page may leave no
      // room there while the next page has it. Without this stop the loop would go on adding
      // pages.
      if (senzaProgresso >= 2) return bloccato(QStringLiteral("una riga della tabella"));
      prima = prossima;
      if (prima > ultima && completo) {
        // The table is done: the notes start under it, or on a new page when that point is past
        // the bottom.
        if (!NuovaPagina(fondo + p_.spazioBlocchi)) break;
      } else {
        // The sum is greater than altezza_ wherever the block ended, so a new page starts.
        if (!NuovaPagina(std::max(fondo, pos_) + altezza_ + 1)) break;
      }
    }
  }
  const QStringList note = p_.righeNote + p_.datiNote;
  if (!fallito_ && p_.note && !note.isEmpty()) {
    int prima = 0;
    int senzaProgresso = 0;
    while (prima < note.size() && !fallito_) {
      const int primaDi = prima;
      bool completo = false;
      double fondo = 0;
      BloccoNote(note, prima, completo, fondo);
      senzaProgresso = prima == primaDi ? senzaProgresso + 1 : 0;
      if (senzaProgresso >= 2) return bloccato(QStringLiteral("una riga di note"));
      if (prima >= note.size()) break;
      if (!NuovaPagina(std::max(fondo, pos_) + altezza_ + 1)) break;
    }
  }
  // Set only when the layout was not blocked; otherwise the caller's starting value survives.
  pagine = pagina_;
  if (fallito_) {
    errore = errore_;
    return false;
  }
  return true;
}

}  // namespace

bool StampaPagineGriglia(QPainter& pittore, UscitaGriglia uscita, const GrigliaStampaGrafica& g,
                         int ultimaRiga, int rigaSeparatrice, const ParametriStampaGriglia& p,
                         int totalePagine, const std::function<bool()>& nuovaPagina, int& pagine,
                         QString& errore) {
  PassoGriglia passo(pittore, uscita, g, p, totalePagine, nuovaPagina);
  return passo.Esegui(ultimaRiga, rigaSeparatrice, errore, pagine);
}

namespace {

QPageLayout LayoutPagina(const ParametriStampaGriglia& p) {
  // No margins here: PassoGriglia adds its own, and device margins would be counted on top.
  return QPageLayout(QPageSize(QPageSize::A4),
                     p.orientamento == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF());
}

}  // namespace

namespace {

// Whether the direct writer can draw the print: every font drawn has the widths of a
// standard font and every text a WinAnsi code.
bool PdfDirettoGriglia(const GrigliaStampaGrafica& g, int ultimaRiga,
                       const ParametriStampaGriglia& p) {
  // Arial is tested in any case because the CarArial tag can bring it into a cell.
  if (!FamigliaPdfDi(p.carattereGriglia) || !FamigliaPdfDi(QFont(QStringLiteral("Arial"))))
    return false;
  if (p.intestazione && !FamigliaPdfDi(p.carattereIntestazione)) return false;
  if (p.note && !FamigliaPdfDi(p.carattereNote)) return false;
  if (!TestoWinAnsi(p.titolo)) return false;
  for (const QStringList* righe :
       {&p.righeIntestazione, &p.datiIntestazione, &p.righeNote, &p.datiNote})
    for (const QString& r : *righe)
      if (!TestoWinAnsi(r)) return false;
  const int ultima = std::min<int>(ultimaRiga, int(g.righe.size()) - 1);
  // One character outside WinAnsi, such as a Cyrillic letter, sends the whole print to Qt's
  // writer.
  for (int r = 0; r <= ultima; ++r)
    for (const QString& t : g.righe[r])
      if (!TestoWinAnsi(t)) return false;
  return true;
}

}  // namespace

bool ScriviPdfGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                      const ParametriStampaGriglia& p, const QString& percorso, QString& errore) {
  if (!PdfDirettoGriglia(g, ultimaRiga, p))
    return ScriviPdfGrigliaQt(g, ultimaRiga, rigaSeparatrice, p, percorso, errore);
  // Qt's writer of the same page, never painted on, gives the page's device units and the
  // fonts' heights as the painter's pass has them.
  QBuffer nessuno;
  QPdfWriter misura(&nessuno);
  // Must match the 600 given to the direct writer, or fonts and positions would be measured in
  // different units.
  misura.setResolution(600);
  misura.setPageLayout(LayoutPagina(p));
  const QRectF foglio = LayoutPagina(p).fullRectPoints();
  ScrittorePdfGriglia scrittore(600, foglio.width(), foglio.height());
  // A named object, since PassoGriglia keeps only a reference to it; a lambda passed directly
  // would be gone before Esegui runs.
  const std::function<bool()> nuova = [&scrittore] {
    scrittore.NuovaPagina();
    return true;
  };
  PassoGriglia passo(scrittore, misura, g, p, nuova);
  int pagine = 0;
  if (!passo.Esegui(ultimaRiga, rigaSeparatrice, errore, pagine)) return false;
  return platform::SalvaFileIntero(percorso, scrittore.Chiudi(p.titolo), &errore);
}

bool ScriviPdfGrigliaQt(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                        const ParametriStampaGriglia& p, const QString& percorso, QString& errore) {
  QByteArray dati;
  {
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(600);
    pdf.setTitle(p.titolo);
    pdf.setPageLayout(LayoutPagina(p));
    QPainter pittore;
    if (!pittore.begin(&pdf)) {
      errore = QStringLiteral("il PDF non può essere creato");
      return false;
    }
    int pagine = 0;
    const bool ok = StampaPagineGriglia(pittore, UscitaGriglia::Pdf, g, ultimaRiga,
                                        rigaSeparatrice, p, 1, [&pdf] { return pdf.newPage(); },
                                        pagine, errore);
    // The document is complete in dati only after the painter has ended, and percorso is written
    // after that, so a failed layout leaves it untouched.
    pittore.end();
    if (!ok) return false;
  }
  return platform::SalvaFileIntero(percorso, dati, &errore);
}

QImage AnteprimaGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                        const ParametriStampaGriglia& p, int& pagine) {
  const double larghFoglio = p.orientamento == 1 ? 297 : 210;
  const double altFoglio = p.orientamento == 1 ? 210 : 297;
  // Zoom 0 gives 1024 * 0.92 = 942 pixels and zoom 5 gives 1413.
  const int larghezza =
      std::max(1, int(std::nearbyint(1024 * 0.92 * (p.zoomAnteprima / 10.0 + 1))));
  int altezza = int(std::nearbyint(larghezza * altFoglio / larghFoglio));
  if (altezza <= 0) altezza = larghezza;
  const auto immagine = [&](int n) {
    QImage im(int(std::nearbyint(larghezza * 1.02)), int(std::nearbyint(altezza * 1.02 * n)),
              QImage::Format_RGB32);
    // The resolution that makes the page width an A4 width, so that point sizes scale.
    im.setDotsPerMeterX(int(im.width() / larghFoglio * 1000));
    // The width is used for both directions, as the height covers n pages. A page 961 pixels wide
    // on 210 mm gives 961 / 210 * 1000 = 4576 dots per metre.
    im.setDotsPerMeterY(int(im.width() / larghFoglio * 1000));
    im.fill(QColor(0xE0, 0xE0, 0xE0));
    return im;
  };
  QString errore;
  pagine = 1;
  {
    // The first pass draws nothing and only counts pages, on a picture of the same width so that
    // the breaks fall in the same places. If it is blocked, pagine stays at 1.
    QImage misura = immagine(1);
    QPainter pittore(&misura);
    StampaPagineGriglia(pittore, UscitaGriglia::Misura, g, ultimaRiga, rigaSeparatrice, p, 1,
                        {}, pagine, errore);
  }
  QImage im = immagine(std::max(1, pagine));
  QPainter pittore(&im);
  int disegnate = 0;
  StampaPagineGriglia(pittore, UscitaGriglia::Anteprima, g, ultimaRiga, rigaSeparatrice, p,
                      pagine, {}, disegnate, errore);
  return im;
}

bool StampaGrigliaSuStampante(QPagedPaintDevice& stampante, const GrigliaStampaGrafica& g,
                              int ultimaRiga, int rigaSeparatrice, const ParametriStampaGriglia& p,
                              QString& errore) {
  stampante.setPageLayout(LayoutPagina(p));
  QPainter pittore;
  if (!pittore.begin(&stampante)) {
    errore = QStringLiteral("la stampante non può essere aperta");
    return false;
  }
  int pagine = 0;
  const bool ok =
      StampaPagineGriglia(pittore, UscitaGriglia::Stampante, g, ultimaRiga, rigaSeparatrice, p, 1,
                          [&stampante] { return stampante.newPage(); }, pagine, errore);
  // The painter is ended in any case, but its failure is reported only when the layout had
  // succeeded, so an earlier message is not overwritten.
  if (!pittore.end() && ok) {
    errore = QStringLiteral("la stampa non può essere completata");
    return false;
  }
  return ok;
}

}  // namespace qo
