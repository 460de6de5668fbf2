/*
 * Turns a print module into Windows-1252 text and back, and loads or saves it as a file in the
 * archives folder. A writer and a reader walk the same fixed sequence of lines, one value to a
 * line and without keys, so position alone gives a line its meaning. Loading fills a local module
 * and copies it to the shared DatiModulo only once the header has matched; saving writes
 * DatiModulo out. The two also share the path of the last refused file, which loading sets and
 * saving checks.
 */
#include "printing/print_module/print_module_file.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qo {

RecDatiModulo DatiModulo;

namespace {

// A module file larger than this is not a module file.
constexpr qint64 PmfDimensioneMassima = 16 * 1024 * 1024;

// The file refused by the last reading (not a module file): never written over.
QString pmfFileRifiutato;

// The order of calls is the file format, so a line added or moved here must be matched in
// PmfLettore. A field takes 7 lines and a row 2 + 3 × 7 = 23, so 250 rows and 15 single lines give
// 5765.
class PmfScrittore {
 public:
  void Testo(const QString& t) { righe_ << t; }
  void Intero(int n) { righe_ << QString::number(n); }
  void Decimale(double x) { righe_ << FormattaNumeroSenzaSep(x); }
  void Flag(bool b) { righe_ << RigaFlag(b); }
  void Campo(const RecParModu& c) {
    Intero(c.Lung1);
    Testo(c.Cart1);
    // Style and layout share one line: style 3 with layout 12 becomes 1203, and the reader splits
    // it again. This holds only while the style stays between 0 and 99.
    Intero(c.Styl12 + 100 * c.Tipo1);
    Intero(c.Size1);
    Intero(c.Colr1);
    Decimale(c.x1);
    Decimale(c.y1);
  }
  void Riga(const RigaModulo& r) {
    // A line break inside a text would shift every following line of the file.
    Testo(SenzaACapo(r.Costante));
    Testo(SenzaACapo(r.Valore));
    for (const RecParModu& c : r.Campi) Campo(c);
  }
  QByteArray Byte() const {
    QByteArray dati;
    for (const QString& r : righe_) {
      platform::AccodaWindows1252(dati, r);
      dati += "\r\n";
    }
    return dati;
  }
  static QString SenzaACapo(QString t) {
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
  }

 private:
  QStringList righe_;
};

class PmfLettore {
 public:
  explicit PmfLettore(const QStringList& righe) : righe_(righe) {}
  // Past the last line this returns an empty text, which reads as 0 or false, so a truncated file
  // still loads, with blanks in place of its end.
  QString Testo() { return cursore_ < righe_.size() ? righe_[cursore_++] : QString(); }
  // A blank line counts as 0 without an error; an unreadable one also gives 0 but sets errore,
  // which then stays set. The line is used up in both cases, so the values after it keep their
  // places.
  int Intero() {
    const QString t = Testo().trimmed();
    if (t.isEmpty()) return 0;
    bool e = false;
    const int n = ConvertiInteroFlag(t, e);
    if (e) {
      errore = true;
      return 0;
    }
    return n;
  }
  double Decimale() {
    const QString t = Testo().trimmed();
    if (t.isEmpty()) return 0;
    bool e = false;
    const double x = LeggiNumeroEsp(t, e);
    if (e) {
      errore = true;
      return 0;
    }
    return x;
  }
  bool Flag() { return Intero() > 0; }
  void Campo(RecParModu& c) {
    c.Lung1 = Intero();
    c.Cart1 = Testo();
    const int stileTipo = Intero();
    c.Styl12 = stileTipo % 100;
    c.Tipo1 = stileTipo / 100;
    c.Size1 = Intero();
    c.Colr1 = Intero();
    c.x1 = Decimale();
    c.y1 = Decimale();
  }
  void Riga(RigaModulo& r) {
    r.Costante = Testo();
    r.Valore = Testo();
    for (RecParModu& c : r.Campi) Campo(c);
  }
  bool errore = false;

 private:
  // Held by reference: the caller's list must outlive the reader.
  const QStringList& righe_;
  qsizetype cursore_ = 0;
};

}  // namespace

QByteArray TestoFileModulo(const RecDatiModulo& m) {
  PmfScrittore f;
  f.Testo(IntestazioneFileModulo);
  f.Intero(m.AltezzaUtile);
  f.Intero(m.LarghezzaUtile);
  f.Intero(m.SpazioIniziale);
  f.Intero(m.SpazioSinistra);
  for (int r = 1; r <= 90; ++r) f.Riga(m.Righe[r]);
  f.Intero(m.TrattamentoDecimali);
  f.Testo(PmfScrittore::SenzaACapo(m.ImmagineSfondo));
  f.Flag(m.InserireImmagine);
  f.Intero(m.ImmagineDaX);
  f.Intero(m.ImmagineAX);
  f.Intero(m.ImmagineDaY);
  f.Intero(m.ImmagineAY);
  // Rows 91 to 250 follow the picture settings, a split that is part of the format and that
  // LeggiTestoModulo repeats.
  for (int r = 91; r <= RigheModuloStampa; ++r) f.Riga(m.Righe[r]);
  f.Flag(m.NonStampareImmagine);
  f.Flag(m.TogliVirgola);
  f.Intero(m.LunghezzaRiga);
  return f.Byte();
}

bool LeggiTestoModulo(const QByteArray& dati, RecDatiModulo& m, bool& numeriErrati) {
  m = RecDatiModulo();
  numeriErrati = false;
  QStringList righe = platform::DaWindows1252(dati).split(QLatin1Char('\n'));
  // Splitting at LF and then dropping one CR accepts both CR LF and bare LF files.
  for (QString& r : righe)
    if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
  if (righe.isEmpty() || righe.first() != IntestazioneFileModulo) return false;
  PmfLettore f(righe);
  f.Testo();
  m.AltezzaUtile = f.Intero();
  m.LarghezzaUtile = f.Intero();
  m.SpazioIniziale = f.Intero();
  m.SpazioSinistra = f.Intero();
  for (int r = 1; r <= 90; ++r) f.Riga(m.Righe[r]);
  m.TrattamentoDecimali = f.Intero();
  m.ImmagineSfondo = f.Testo();
  m.InserireImmagine = f.Flag();
  m.ImmagineDaX = f.Intero();
  m.ImmagineAX = f.Intero();
  m.ImmagineDaY = f.Intero();
  m.ImmagineAY = f.Intero();
  for (int r = 91; r <= RigheModuloStampa; ++r) f.Riga(m.Righe[r]);
  m.NonStampareImmagine = f.Flag();
  m.TogliVirgola = f.Flag();
  m.LunghezzaRiga = f.Intero();
  numeriErrati = f.errore;
  return true;
}

void AzzeraModulo() {
  DatiModulo = RecDatiModulo();
  // The far corner follows the page size, so the default picture area is the whole usable area.
  DatiModulo.ImmagineAX = DatiModulo.LarghezzaUtile;
  DatiModulo.ImmagineAY = DatiModulo.AltezzaUtile;
}

QString PercorsoFileModulo(const QString& nome) {
  if (nome.trimmed().isEmpty()) return QString();
  return PercorsoConEstensione(DirArchivi, nome.trimmed(), EstensioneModulo);
}

bool LeggiModulo(const QString& nome) {
  AzzeraModulo();
  pmfFileRifiutato.clear();
  const QString percorso = PercorsoFileModulo(nome);
  if (percorso.isEmpty()) return false;
  // SalvaModulo sends its path through the same lookup, so that it compares like with like when it
  // checks the refused path.
  const QString trovato = platform::TrovaPercorso(percorso);
  const QFileInfo info(trovato);
  if (!info.isFile()) return false;
  QByteArray dati;
  // Checked before reading, so that an oversized file is not loaded into memory.
  if (info.size() > PmfDimensioneMassima) {
    pmfFileRifiutato = trovato;
    MostraErrore(QStringLiteral("File parametri errato"));
    return false;
  }
  if (!platform::LeggiFileIntero(trovato, dati)) return false;
  RecDatiModulo letto;
  bool numeriErrati = false;
  if (!LeggiTestoModulo(dati, letto, numeriErrati)) {
    pmfFileRifiutato = trovato;
    MostraErrore(QStringLiteral("File parametri errato"));
    return false;
  }
  DatiModulo = letto;
  if (numeriErrati) {
    TestoNumeroErrato.clear();
    SegnalaDatiErrati(true, nome);
  }
  return true;
}

bool SalvaModulo(const QString& nome) {
  const QString percorso = PercorsoFileModulo(nome);
  if (percorso.isEmpty()) return true;
  const QString destinazione = platform::TrovaPercorso(percorso);
  if (!pmfFileRifiutato.isEmpty() && destinazione == pmfFileRifiutato) {
    MostraErrore(QStringLiteral("Il file \"") + destinazione +
                 QStringLiteral("\" non è un file modulo valido: non è stato sovrascritto"));
    return false;
  }
  QString errore;
  if (!platform::SalvaFileIntero(destinazione, TestoFileModulo(DatiModulo), &errore)) {
    MostraErrore(QStringLiteral("Impossibile salvare il modulo \"") + destinazione +
                 QStringLiteral("\" (") + errore + QLatin1Char(')'));
    return false;
  }
  return true;
}

int PrimoPostoModuli(Tarchivio tipo) {
  switch (tipo) {
    case AArticoli78:
      return 0;
    case AClienti7:
      return 20;
    case APersonale78:
      return 60;
    default:
      return 40;
  }
}

QString& NomeModuloPosto(Tarchivio tipo, int posto) {
  // An out-of-range place becomes the nearest valid one. Names count from 1, so place 3 of the
  // customers is entry 20 + 3 + 1 = 24.
  posto = std::clamp(posto, 0, PostiModuliPerArchivio - 1);
  return NomiModuliStampa[PrimoPostoModuli(tipo) + posto + 1];
}

void AzzeraStatoModuliStampa() {
  // AzzeraModulo keeps the refused path, so it is cleared separately.
  AzzeraModulo();
  pmfFileRifiutato.clear();
}

}  // namespace qo
