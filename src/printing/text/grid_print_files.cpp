/*
 * Writes and reads the parameters of a grid print as plain text, one value per line, where a
 * line's position tells which value it holds. RigheDatiSt and RigheConfigurazioneStampa build the
 * two layouts and share the closing part through Coda. LoadDatiSt and CaricaConfigurazioneStampa
 * read them back in the same order through Lettore, which keeps the position, and LettoreNumeri,
 * which converts. A value added or moved on the writing side therefore needs the same change in
 * its reader. Both readers fill copies and hand them over at the end, so an unreadable file leaves
 * the caller's parameters as they were.
 */
#include "printing/text/grid_print_files.h"

#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/font_styles.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <QLocale>

#include <algorithm>
#include <functional>

namespace qo {

namespace {

// Closes the empty lines and each of the four text blocks. It is compared with the whole untrimmed
// line, so it must be written exactly as it stands here.
const QString Marcatore = QStringLiteral("ScNfilVx9Ukj");
// The number of empty lines between the last value and the marker. The readers do not count them:
// FinoAlMarcatore skips to the marker, as long as it comes within MaxRigheFinoAlMarcatore lines.
constexpr int RigheVuoteDefault = 120;
constexpr int MaxRigheBlocco = 300;
constexpr int MaxRigheFinoAlMarcatore = 1000;

QString Testo(const QString& t) {
  return PulisciControlli(t.trimmed());
}
QString Reale(double v) { return FormattaNumeroSenzaSep(v); }

// Two decimals with a decimal comma: 1.5 becomes "1,50". LeggiInterlinea turns the comma back into
// a point.
QString InterlineaMostrata(double v) { return QLocale(QLocale::Italian).toString(v, 'f', 2); }

// Four lines: family, style number, size, colour. The size is rounded to whole points, so 10.5 is
// stored as 11. A font sized in pixels reports -1 point, which LettoreNumeri::Carattere ignores
// because it sets positive sizes only.
QStringList Carattere(const QFont& f, int colore) {
  StileFont s;
  s.grassetto = f.bold();
  s.corsivo = f.italic();
  s.sottolineato = f.underline();
  s.barrato = f.strikeOut();
  return {Testo(f.family()), RigaIntero(StileFontInIntero(s)),
          RigaIntero(int(std::lround(f.pointSizeF()))), RigaIntero(colore)};
}

// The seven switches of notes, heading, borders and grid, in the order both files hold them.
QStringList RigheInterruttori(const ParametriStampaGriglia& p) {
  return {RigaFlag(p.note),
          RigaFlag(p.intestazione),
          RigaFlag(p.intestazioneOgniPagina),
          RigaFlag(p.intestazioneBordo),
          RigaFlag(p.noteBordo),
          RigaFlag(p.stampaGriglia),
          RigaFlag(p.mediaColonne)};
}

// {0, 3} gives "0|3|": a code's place is its source column number, and the closing "|" follows the
// last code too.
QString Arrotondamenti(const QList<int>& codici) {
  QString r;
  for (int c : codici) r += QString::number(c) + u'|';
  return r;
}

// Undoes Arrotondamenti. "0|3|" splits into "0", "3" and an empty last field, which is dropped; an
// empty field in the middle still adds an entry, so the later codes stay with their columns. An
// empty text gives an empty list.
QList<int> ArrotondamentiDa(const QString& testo) {
  QList<int> r;
  const QStringList campi = testo.split(u'|');
  for (int i = 0; i < campi.size(); ++i) {
    if (i == campi.size() - 1 && campi[i].trimmed().isEmpty()) break;  // after the last "|"
    r << ConvertiIntero(campi[i].trimmed());
  }
  return r;
}

void Blocchi(QStringList& r, const ParametriStampaGriglia& p) {
  for (const QStringList* b :
       {&p.righeIntestazione, &p.righeNote, &p.datiIntestazione, &p.datiNote}) {
    // The lines are not trimmed here, unlike the values passed through Testo, so their indentation
    // is not cut. An empty block still writes its marker, otherwise the reader would take the next
    // block in its place.
    for (const QString& riga : *b) r << PulisciControlli(riga);
    r << Marcatore;
  }
}

// The part both files end with: automatic preview and e-mail, styles, the header picture and
// the page number, the empty lines, the marker and the four text blocks.
void Coda(QStringList& l, const ParametriStampaGriglia& p) {
  // Fourteen values, read back by LeggiCoda in this order. The page number is stored inverted, so
  // in a configuration file an empty or absent line means that page numbers are printed.
  l << RigaFlag(p.anteprimaAutomatica) << RigaFlag(p.emailAutomatica) << Testo(p.grassetto)
    << Testo(p.rosso) << Testo(p.blu) << RigaFlag(p.immagine) << RigaFlag(p.centraX)
    << RigaFlag(p.centraY) << Reale(p.immX1) << Reale(p.immX2) << Reale(p.immY1) << Reale(p.immY2)
    << Testo(p.fileImmagine) << RigaFlagInvertito(p.numeroPagina);
  for (int i = 0; i < RigheVuoteDefault; ++i) l << QString();
  l << Marcatore;
  Blocchi(l, p);
}

// A reader of the lines of a settings file: past the end every line reads empty.
class Lettore {
 public:
  explicit Lettore(QStringList righe) : righe_(std::move(righe)) {}
  // Moves on by one line at each call, so every value needs its own call in file order, even one
  // that is not used.
  QString Riga() { return pos_ < righe_.size() ? righe_[pos_++] : QString(); }
  bool Fine() const { return pos_ >= righe_.size(); }
  // Stops just after the marker, so the next read is the first line of the header block. Without a
  // marker it gives up at the end or after the limit.
  void FinoAlMarcatore() {
    for (int n = 0; n < MaxRigheFinoAlMarcatore && !Fine(); ++n)
      if (Riga() == Marcatore) return;
  }
  // A block of lines up to its marker, at most 300; made only of blank lines it is empty.
  QStringList Blocco() {
    // Blank lines between or around lines with text are kept; pieno only records whether some line
    // has text. The marker is consumed but not returned.
    QStringList b;
    bool pieno = false;
    while (b.size() < MaxRigheBlocco && !Fine()) {
      const QString r = Riga();
      if (r == Marcatore) break;
      pieno = pieno || !r.trimmed().isEmpty();
      b << r;
    }
    return pieno ? b : QStringList();
  }
  // Raised by a bad number and not lowered again, so one message at the end covers the whole file.
  bool errore = false;

 private:
  QStringList righe_;
  int pos_ = 0;
};

// The number readers of the two files: the default file reads numbers with format code 30,
// a configuration also in exponent notation.
struct LettoreNumeri {
  Lettore& l;
  bool configurazione;
  double Reale() {
    const QString t = l.Riga();
    bool e = false;
    const double v = configurazione ? LeggiNumeroEsp(t, e) : ConvertiRealeFlag(t, 30, e);
    l.errore = l.errore || e;
    return v;
  }
  int Intero() {
    const QString t = l.Riga();
    bool e = false;
    const int v = ConvertiInteroFlag(t, e);
    l.errore = l.errore || e;
    return v;
  }
  bool Flag() {
    // In a configuration the line must be exactly "1", without trimming. In the default file a
    // number above 0 is on, and the conversion can raise the error flag.
    if (configurazione) return l.Riga() == QLatin1String("1");
    return Intero() > 0;
  }
  bool FlagInvertito() {
    if (configurazione) return l.Riga() != QLatin1String("1");
    return Intero() < 1;
  }
  // What RigheInterruttori writes.
  void Interruttori(ParametriStampaGriglia& q) {
    q.note = Flag();
    q.intestazione = Flag();
    q.intestazioneOgniPagina = Flag();
    q.intestazioneBordo = Flag();
    q.noteBordo = Flag();
    q.stampaGriglia = Flag();
    q.mediaColonne = Flag();
  }
  void Carattere(QFont& f, int& colore) {
    // Takes the four lines in the order in which the writing Carattere put them. The font is built
    // anew, so nothing of the earlier one remains; with a size of 0 or less it keeps the size a
    // new QFont starts with.
    QString nome = l.Riga().trimmed();
    if (nome.isEmpty()) nome = QStringLiteral("Arial");
    const StileFont s = StileFontDaIntero(Intero());
    const int dimensione = Intero();
    colore = Intero();
    f = QFont(nome);
    f.setBold(s.grassetto);
    f.setItalic(s.corsivo);
    f.setUnderline(s.sottolineato);
    f.setStrikeOut(s.barrato);
    if (dimensione > 0) f.setPointSize(dimensione);
  }
};

// "1,50" gives 1.5; "1.234,5" becomes "1.234.5" and fails. Zero and negative spacings count as
// errors too, so the caller must look at ok before using the value.
double LeggiInterlinea(const QString& testo, bool& ok) {
  QString t = testo.trimmed();
  t.replace(u',', u'.');
  const double v = t.toDouble(&ok);
  ok = ok && v > 0;
  return v;
}

// The four text blocks after the values; the header and notes lines only when kept.
void LeggiBlocchi(Lettore& l, ParametriStampaGriglia& p) {
  l.FinoAlMarcatore();
  // All four blocks are read whatever the options say, because the data blocks can be reached only
  // by reading past the header and notes. The options salvaIntestazione and salvaNote must already
  // have been read into p.
  const QStringList intestazione = l.Blocco();
  const QStringList note = l.Blocco();
  if (p.salvaIntestazione) p.righeIntestazione = intestazione;
  if (p.salvaNote) p.righeNote = note;
  p.datiIntestazione = l.Blocco();
  p.datiNote = l.Blocco();
}

// Reads what `Coda` writes.
void LeggiCoda(LettoreNumeri& n, ParametriStampaGriglia& q) {
  Lettore& l = n.l;
  q.anteprimaAutomatica = n.Flag();
  q.emailAutomatica = n.Flag();
  q.grassetto = l.Riga();
  q.rosso = l.Riga();
  q.blu = l.Riga();
  q.immagine = n.Flag();
  q.centraX = n.Flag();
  q.centraY = n.Flag();
  q.immX1 = n.Reale();
  q.immX2 = n.Reale();
  q.immY1 = n.Reale();
  q.immY2 = n.Reale();
  q.fileImmagine = l.Riga();
  q.numeroPagina = n.FlagInvertito();
  LeggiBlocchi(l, q);
  if (q.etichettaTotali.trimmed().isEmpty()) q.etichettaTotali = QStringLiteral("Totali");
}

// A blank path returns false without a message. After a failed write the person sees the path and
// the reason, so the callers need not report it again.
bool ScriviRighe(const QString& percorso, const QStringList& righe, const QString& etichetta) {
  if (percorso.trimmed().isEmpty()) return false;
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(percorso, righe, &motivo);
  ControllaIOScrittura(etichetta);
  if (!ok)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + QLatin1Char(')'));
  return ok;
}

}  // namespace

QString PercorsoDefaultGriglia(const QString& nomeConfigurazione) {
  const QString nome = nomeConfigurazione.trimmed().isEmpty() ? QStringLiteral("Default")
                                                              : nomeConfigurazione.trimmed();
  return PercorsoFileAzienda(nome, QStringLiteral("Dst"));
}

QStringList RigheDatiSt(const ParametriStampaGriglia& r, const ParametriStampaGriglia& p,
                        const QString& maschera) {
  QStringList l;
  l << QStringLiteral("Vesione291203");
  l << RigaIntero(r.margineSx) << RigaIntero(r.margineDx) << RigaIntero(r.margineSup)
    << RigaIntero(r.margineInf) << RigaIntero(r.copie) << RigaIntero(r.coloreLinee)
    << Reale(r.interlinea) << RigaIntero(r.spazioBlocchi) << RigaIntero(r.variazioneCarattere)
    << RigaIntero(r.orientamento);                                                  // 2-11
  l << Carattere(p.carattereGriglia, p.coloreGriglia)                               // 12-15
    << Carattere(p.carattereIntestazione, p.coloreIntestazione)                     // 16-19
    << Carattere(p.carattereNote, p.coloreNote);                                    // 20-23
  l << RigheInterruttori(p) << RigaIntero(p.zoomAnteprima) << Reale(p.maxCarColonna)
    << RigaFlag(p.troncaDati) << QString() << RigaFlag(p.salvaIntestazione) << RigaFlag(p.salvaNote)
    << RigaFlag(p.taglia) << RigaFlag(p.mantieniOrdine) << Testo(p.ordineColonne)
    << Testo(p.colonneTotali) << Arrotondamenti(p.arrotondamenti) << RigaFlag(p.totali)
    << Testo(p.etichettaTotali) << Reale(p.colonnaEtichetta);  // 24-44
  l << Reale(p.copie) << Reale(p.margineSx) << Reale(p.margineDx) << Reale(p.margineSup)
    << Reale(p.margineInf) << Reale(p.spazioBlocchi) << Reale(p.variazioneCarattere)
    << RigaIntero(p.orientamento) << RigaIntero(p.coloreLinee)
    << InterlineaMostrata(p.interlinea);  // 45-54
  l << RigaFlag(p.salvaColonne) << (p.salvaColonne ? Testo(maschera) : QString())
    << RigaFlag(p.salvaTitolo) << Testo(p.titolo) << RigaFlagInvertito(p.spaziaComeTabella);
  Coda(l, p);  // 60-73
  return l;
}

bool SaveDatiSt(const QString& percorso, const ParametriStampaGriglia& ricordati,
                const ParametriStampaGriglia& p, const QString& maschera) {
  return ScriviRighe(percorso, RigheDatiSt(ricordati, p, maschera), QStringLiteral("SaveDatiSt"));
}

bool LoadDatiSt(const QString& percorso, ParametriStampaGriglia& ricordati,
                ParametriStampaGriglia& p, QString& maschera) {
  if (percorso.trimmed().isEmpty()) return false;
  QStringList righe;
  // A missing file does not stop the print: the function returns false and StampaGriglia goes on
  // with the values it has.
  const bool letto = platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("LoadDatiSt >>> ") + percorso);
  if (!letto) return false;
  Lettore l(righe);
  LettoreNumeri n{l, false};
  ParametriStampaGriglia r = ricordati;
  ParametriStampaGriglia q = p;
  l.Riga();  // the version line, not checked
  r.margineSx = n.Intero();
  r.margineDx = n.Intero();
  r.margineSup = n.Intero();
  r.margineInf = n.Intero();
  r.copie = n.Intero();
  r.coloreLinee = n.Intero();
  r.interlinea = n.Reale();
  if (r.interlinea <= 0) r.interlinea = ricordati.interlinea;  // a line spacing of 0 lays nothing out
  r.spazioBlocchi = n.Intero();
  r.variazioneCarattere = n.Intero();
  r.orientamento = std::clamp(n.Intero(), 0, 2);
  n.Carattere(q.carattereGriglia, q.coloreGriglia);
  n.Carattere(q.carattereIntestazione, q.coloreIntestazione);
  n.Carattere(q.carattereNote, q.coloreNote);
  n.Interruttori(q);
  q.zoomAnteprima = std::clamp(n.Intero(), -7, 10);
  q.maxCarColonna = int(std::lround(n.Reale()));
  q.troncaDati = n.Flag();
  l.Riga();  // reserved
  q.salvaIntestazione = n.Flag();
  q.salvaNote = n.Flag();
  q.taglia = n.Flag();
  q.mantieniOrdine = n.Flag();
  q.ordineColonne = l.Riga();
  q.colonneTotali = l.Riga();
  q.arrotondamenti = ArrotondamentiDa(l.Riga());
  q.totali = n.Flag();
  q.etichettaTotali = l.Riga();
  q.colonnaEtichetta = int(std::lround(n.Reale()));
  // The window's values; 0 takes the remembered one.
  const auto oppure = [](double v, int ricordato) { return v == 0 ? ricordato : int(std::lround(v)); };
  q.copie = oppure(n.Reale(), r.copie);
  q.margineSx = oppure(n.Reale(), r.margineSx);
  q.margineDx = oppure(n.Reale(), r.margineDx);
  q.margineSup = oppure(n.Reale(), r.margineSup);
  q.margineInf = oppure(n.Reale(), r.margineInf);
  q.spazioBlocchi = oppure(n.Reale(), r.spazioBlocchi);
  q.variazioneCarattere = oppure(n.Reale(), r.variazioneCarattere);
  q.orientamento = std::clamp(oppure(n.Intero(), r.orientamento), 0, 2);
  q.coloreLinee = oppure(n.Intero(), r.coloreLinee);
  const QString interlinea = l.Riga();
  bool ok = false;
  const double valore = LeggiInterlinea(interlinea, ok);
  // A blank line takes the remembered spacing quietly; a text that is no positive number takes it
  // as well, but raises the error.
  q.interlinea = !interlinea.trimmed().isEmpty() && ok ? valore : r.interlinea;
  if (!interlinea.trimmed().isEmpty() && !ok) l.errore = true;
  q.salvaColonne = n.Flag();
  const QString colonne = l.Riga();
  // Without a saved choice the caller's mask must stay, so the line is read but dropped.
  if (q.salvaColonne) maschera = colonne;
  q.salvaTitolo = n.Flag();
  q.titoloSalvato = l.Riga();
  if (q.salvaTitolo) q.titolo = q.titoloSalvato;
  q.spaziaComeTabella = n.FlagInvertito();
  LeggiCoda(n, q);
  ricordati = r;
  p = q;
  if (l.errore)
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" -> ") + percorso);
  return true;
}

// Similar to RigheDatiSt but not interchangeable with it: there is no version line, the values are
// written once, the total columns come after the label, and spaziaComeTabella is stored
// uninverted. The column choice is written whether or not salvaColonne is on.
QStringList RigheConfigurazioneStampa(const ParametriStampaGriglia& p, const QString& maschera,
                                      int prossimaStampa) {
  QStringList l;
  l << RigaFlag(p.modificaPrimaRiga) << RigheInterruttori(p) << Testo(maschera)
    << InterlineaMostrata(p.interlinea) << Testo(p.titolo) << RigaIntero(p.coloreLinee)
    << RigaIntero(prossimaStampa) << RigaIntero(p.orientamento) << Reale(p.maxCarColonna)
    << Reale(p.copie) << Reale(p.margineSx) << Reale(p.margineDx) << Reale(p.margineSup)
    << Reale(p.margineInf) << Reale(p.spazioBlocchi) << Reale(p.variazioneCarattere)
    << QString::number(p.zoomAnteprima);  // 1-23
  l << Carattere(p.carattereGriglia, p.coloreGriglia)
    << Carattere(p.carattereIntestazione, p.coloreIntestazione)
    << Carattere(p.carattereNote, p.coloreNote);                                    // 24-35
  l << RigaFlag(p.troncaDati) << QString() << RigaFlag(p.salvaIntestazione) << RigaFlag(p.salvaNote)
    << RigaFlag(p.taglia) << RigaFlag(p.mantieniOrdine) << Testo(p.ordineColonne)
    << RigaFlag(p.totali) << Testo(p.etichettaTotali) << Reale(p.colonnaEtichetta)
    << Testo(p.colonneTotali) << Arrotondamenti(p.arrotondamenti) << RigaFlag(p.salvaTitolo)
    << RigaFlag(p.spaziaComeTabella);
  Coda(l, p);  // 50-63
  return l;
}

bool SalvaConfigurazioneStampa(const QString& percorso, const ParametriStampaGriglia& p,
                               const QString& maschera, int prossimaStampa) {
  return ScriviRighe(percorso, RigheConfigurazioneStampa(p, maschera, prossimaStampa),
                     QStringLiteral("SalvaIn"));
}

bool CaricaConfigurazioneStampa(const QString& percorso, ParametriStampaGriglia& p,
                                QString& maschera, int& prossimaStampa) {
  if (percorso.trimmed().isEmpty()) return false;
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
  if (!letto) return false;
  Lettore l(righe);
  LettoreNumeri n{l, true};
  ParametriStampaGriglia q = p;
  q.modificaPrimaRiga = n.Flag();
  n.Interruttori(q);
  const QString colonne = l.Riga();
  const QString interlinea = l.Riga();
  bool ok = false;
  const double valore = LeggiInterlinea(interlinea, ok);
  if (ok)
    q.interlinea = valore;
  else if (!interlinea.trimmed().isEmpty())
    l.errore = true;
  q.titolo = l.Riga();
  q.coloreLinee = n.Intero();
  // Handed back as read; the window treats 0 as the first kind and other numbers as the second.
  const int prossima = n.Intero();
  q.orientamento = std::clamp(n.Intero(), 0, 2);
  q.maxCarColonna = int(std::lround(n.Reale()));
  q.copie = int(std::lround(n.Reale()));
  q.margineSx = int(std::lround(n.Reale()));
  q.margineDx = int(std::lround(n.Reale()));
  q.margineSup = int(std::lround(n.Reale()));
  q.margineInf = int(std::lround(n.Reale()));
  q.spazioBlocchi = int(std::lround(n.Reale()));
  q.variazioneCarattere = int(std::lround(n.Reale()));
  q.zoomAnteprima = std::clamp(n.Intero(), -7, 10);
  n.Carattere(q.carattereGriglia, q.coloreGriglia);
  n.Carattere(q.carattereIntestazione, q.coloreIntestazione);
  n.Carattere(q.carattereNote, q.coloreNote);
  q.troncaDati = n.Flag();
  l.Riga();  // reserved
  q.salvaIntestazione = n.Flag();
  q.salvaNote = n.Flag();
  q.taglia = n.Flag();
  q.mantieniOrdine = n.Flag();
  q.ordineColonne = l.Riga();
  q.totali = n.Flag();
  q.etichettaTotali = l.Riga();
  q.colonnaEtichetta = int(std::lround(n.Reale()));
  q.colonneTotali = l.Riga();
  q.arrotondamenti = ArrotondamentiDa(l.Riga());
  q.salvaTitolo = n.Flag();
  q.spaziaComeTabella = n.Flag();
  LeggiCoda(n, q);
  p = q;
  maschera = colonne;
  prossimaStampa = prossima;
  if (l.errore)
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" -> ") + percorso);
  return true;
}

}  // namespace qo
