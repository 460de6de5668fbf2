/*
 * Reads and writes a label layout as a text file with one value a line and no field names, so a
 * value is known only by its position. EtcCorpo holds that order once and runs with a reading or a
 * writing adapter, which keeps the two directions in step. Loading finds the file, checks its size
 * and header, and fills the global ParametriEtichette; saving writes that global back. The other
 * functions find a layout by name or choose a default one.
 */
#include "printing/labels/label_layout.h"

#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/layout/pdp_lines.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace qo {

TParametriEtichette ParametriEtichette;

void AzzeraParametriEtichette() {
  ParametriEtichette = TParametriEtichette{};
}

namespace {

// Reads the lines of a label file in order; a line past the end reads as an empty line.
class LettoreEtc {
 public:
  explicit LettoreEtc(const QStringList& righe) : righe_(righe) {}
  QString Riga() { return cursore_ < righe_.size() ? righe_[cursore_++] : (++cursore_, QString()); }
  QString Testo() { return Riga(); }
  std::int32_t Intero() { return pdp::InteroRiga(Riga(), errati_); }
  double Reale() { return pdp::RealeRiga(Riga(), errati_); }
  // Exactly "1" is true; any other text, a blank line included, is false.
  bool Flag() { return Riga() == QLatin1String("1"); }
  // Stored "0" for true: true when the line's integer value is 0 (an empty line too).
  bool FlagInvertito() { return Intero() == 0; }
  bool Errati() const { return errati_; }

 private:
  // A reference, not a copy: the list must outlive the reader, which is why LeggiRigheEtichette
  // keeps the body in a local variable.
  const QStringList& righe_;
  qsizetype cursore_ = 0;
  // Shared by all the number readings and not reset between them, so it speaks for the whole file
  // and not for the last line.
  bool errati_ = false;
};

class ScrittoreEtc {
 public:
  // A line break inside a text would push every later value down by one line when read back.
  void Testo(const QString& v) { righe_.append(PulisciControlli(v)); }
  void Intero(std::int32_t v) { righe_.append(RigaIntero(v)); }
  // Zero is written as an empty line; it still takes its line, so the positions after it hold.
  void Reale(double v) { righe_.append(v == 0 ? QString() : RigaDecimale(v)); }
  void Flag(bool v) { righe_.append(v ? QStringLiteral("1") : QStringLiteral("0")); }
  // True is written as "0", which the reader turns back into true.
  void FlagInvertito(bool v) { Flag(!v); }
  void Riga(const QString& r) { righe_.append(r); }
  QStringList righe_;
};

// The three parts of an item, each written at its own place of the file.
void EtcLeggiParte1(LettoreEtc& f, RecParEtc2& v) {
  // Nine lines an item. The writer below must keep the same order and the same kinds, or all that
  // follows is read from the wrong lines.
  v.Lung1 = f.Intero();
  v.Cart1 = f.Testo();
  v.Styl1 = f.Intero();
  v.Size1 = f.Intero();
  v.Colr1 = f.Intero();
  v.x1 = f.Reale();
  v.xCodBar = f.Reale();
  v.y1 = f.Reale();
  v.yCodBar = f.Reale();
}
void EtcScriviParte1(ScrittoreEtc& f, const RecParEtc2& v) {
  f.Intero(v.Lung1);
  f.Testo(v.Cart1);
  f.Intero(v.Styl1);
  f.Intero(v.Size1);
  f.Intero(v.Colr1);
  f.Reale(v.x1);
  f.Reale(v.xCodBar);
  f.Reale(v.y1);
  f.Reale(v.yCodBar);
}
void EtcLeggiParte2(LettoreEtc& f, RecParEtc2& v) {
  v.Alln1 = f.Intero();
  v.hCodBar = f.Reale();
  v.sCodBar = f.Reale();
  v.DisCodBarOk = f.Flag();
  v.DisParamOk = f.Flag();
}
void EtcScriviParte2(ScrittoreEtc& f, const RecParEtc2& v) {
  f.Intero(v.Alln1);
  f.Reale(v.hCodBar);
  f.Reale(v.sCodBar);
  f.Flag(v.DisCodBarOk);
  f.Flag(v.DisParamOk);
}

// The whole file body (after the header) in its order, for reading (L = LettoreEtc) and
// writing (L = ScrittoreEtc) with one description.
struct EtcLettura {
  // Same method names as EtcScrittura, so that EtcCorpo compiles with either; a new kind of value
  // needs its method in both.
  LettoreEtc& f;
  void R(double& v) { v = f.Reale(); }
  void I(std::int32_t& v) { v = f.Intero(); }
  void B(bool& v) { v = f.Flag(); }
  void Binv(bool& v) { v = f.FlagInvertito(); }
  void S(QString& v) { v = f.Testo(); }
  void P1(RecParEtc2& v) { EtcLeggiParte1(f, v); }
  void P2(RecParEtc2& v) { EtcLeggiParte2(f, v); }
  void P3(RecParEtc2& v) {
    v.Prefisso = f.Testo();
    v.Suffisso = f.Testo();
  }
};
struct EtcScrittura {
  ScrittoreEtc& f;
  void R(double& v) { f.Reale(v); }
  void I(std::int32_t& v) { f.Intero(v); }
  void B(bool& v) { f.Flag(v); }
  void Binv(bool& v) { f.FlagInvertito(v); }
  void S(QString& v) { f.Testo(v); }
  void P1(RecParEtc2& v) { EtcScriviParte1(f, v); }
  void P2(RecParEtc2& v) { EtcScriviParte2(f, v); }
  void P3(RecParEtc2& v) {
    f.Testo(v.Prefisso);
    f.Testo(v.Suffisso);
  }
};

// This order is the file format. A value added in the middle would shift all those after it in
// existing files; at the end, a file without it reads an empty line there. Such lines overwrite
// the defaults of the structure: numbers and plain flags are read from empty text, while an
// inverted flag becomes true.
template <typename A>
void EtcCorpo(A& a, TParametriEtichette& p) {
  a.R(p.AltezzaPaginaEtic);
  a.R(p.LarghezzaPaginaEtic);
  a.R(p.SpazioInizialeFoglio);
  a.R(p.SpazioSinistraFoglio);
  a.I(p.ColonneFoglio);
  a.I(p.RigheFoglio);
  a.R(p.PassoOrizzontale);
  a.R(p.PassoVerticale);
  for (double& r : p.Riservati) a.R(r);
  a.I(p.CopieFisse);
  a.I(p.CampoCopie);
  a.I(p.CampoCodice);
  a.B(p.StampaCodice);
  a.B(p.CodiceDaDato);
  a.I(p.ModoCopie);
  a.S(p.DatoCodice);
  a.I(p.CodiceXEtic);
  a.I(p.CodiceYEtic);
  a.I(p.CodiceAltezza);
  a.R(p.ModuloCodice);
  a.I(p.RiduzioneModuloCodice);
  // Each round takes 19 lines: nine for the field, nine for the constant and one for its text.
  // Counting starts at 1, so element 0 is not stored.
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    a.P1(p.VociCampi[n]);
    a.P1(p.VociCostanti[n]);
    a.S(p.TestiVociCostanti[n]);
  }
  for (ImmagineEtichetta& im : p.ImmaginiEtichetta) {
    a.I(im.X1);
    a.I(im.X2);
    a.I(im.Y1);
    a.I(im.Y2);
    a.S(im.Nome);
    a.B(im.Inserire);
  }
  a.Binv(p.CifreCodice);
  a.I(p.AllineamentoTesto);
  for (int j = 1; j <= MarginiEtichetta; ++j) {
    a.I(p.MarginiColonne[j]);
    a.I(p.MarginiRighe[j]);
  }
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    a.P1(p.VociTestata[n]);
    a.P1(p.VociDettaglio[n]);
  }
  a.B(p.StampaNomeTestata);
  a.B(p.StampaNomeDettaglio);
  a.B(p.FotoEtichetta.Inserire);
  a.I(p.FotoEtichetta.X1);
  a.I(p.FotoEtichetta.X2);
  a.I(p.FotoEtichetta.Y1);
  a.I(p.FotoEtichetta.Y2);
  // The joint loops stop at VociAltreEtichetta; the fields beyond it have their first parts here
  // and their second parts in another loop further down.
  for (int n = VociAltreEtichetta + 1; n <= VociCampiEtichetta; ++n) a.P1(p.VociCampi[n]);
  a.B(p.EstendiImmagini);
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    a.P2(p.VociCampi[n]);
    a.P2(p.VociCostanti[n]);
  }
  for (int n = VociAltreEtichetta + 1; n <= VociCampiEtichetta; ++n) a.P2(p.VociCampi[n]);
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    a.P2(p.VociTestata[n]);
    a.P2(p.VociDettaglio[n]);
  }
  a.I(p.LunghezzaMaxCodice);
  // Third parts follow another order: the constants come first, then the fields in a single run
  // with no split.
  for (int n = 1; n <= VociAltreEtichetta; ++n) a.P3(p.VociCostanti[n]);
  for (int n = 1; n <= VociCampiEtichetta; ++n) a.P3(p.VociCampi[n]);
  for (int n = 1; n <= VociAltreEtichetta; ++n) {
    a.P3(p.VociTestata[n]);
    a.P3(p.VociDettaglio[n]);
  }
  a.R(p.FattoreStampa);
  a.B(p.BloccaSaltoPagina);
  a.I(p.MoltiplicatoreDimensioni);
  a.I(p.LunghezzaDimensioni);
  a.B(p.MoltiplicaCopie);
  a.B(p.DividiCopieOk);
  a.R(p.Divisore);
  a.B(p.ArrotondaEccesso);
  a.B(p.DividiSoloSeMaggiore);
  a.I(p.OrientamentoFoglio);
  a.B(p.FotoEtichetta.UsaFoto2);
  a.B(p.TipoCodiceAltro);
  a.I(p.CodiceLarghezza);
  a.I(p.TipoCodice2D);
}

QString EtcNomeConEstensione(const QString& nome) {
  return nome.trimmed() + QLatin1Char('.') + EstensioneEtichette;
}

// A label file is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 EtcDimensioneMassima = 8 * 1024 * 1024;

}  // namespace

// The archives folder wins over the forms folder when both have the file. When neither has it, the
// path returned is the one in the forms folder if that is in use, else in the archives, so the
// caller has a name for its message.
QString PercorsoFileEtichette(const QString& nome) {
  const QString file = EtcNomeConEstensione(nome);
  const QString archivi = QDir(DirArchivi).filePath(file);
  if (platform::EsisteFile(archivi)) return platform::TrovaPercorso(archivi);
  if (CartellaModuliPresente && !DirModuli.isEmpty()) {
    const QString moduli = QDir(DirModuli).filePath(file);
    if (platform::EsisteFile(moduli)) return platform::TrovaPercorso(moduli);
    platform::LeggiRisultatoIO();
    return moduli;
  }
  platform::LeggiRisultatoIO();
  return archivi;
}

// A blank name is refused first, as it would otherwise be looked up as a file made of the
// extension alone.
bool EsisteFileEtichette(const QString& nome) {
  if (nome.trimmed().isEmpty()) return false;
  const bool esiste = platform::EsisteFile(PercorsoFileEtichette(nome));
  platform::LeggiRisultatoIO();
  return esiste;
}

QStringList RigheParametriEtichette(const TParametriEtichette& p) {
  ScrittoreEtc f;
  f.Riga(IntestazioneEtichette);
  // EtcCorpo takes its values by non-const reference because it also reads into them; the copy
  // lets this function accept a const layout.
  TParametriEtichette copia = p;
  EtcScrittura a{f};
  EtcCorpo(a, copia);
  return f.righe_;
}

// The first line must equal the header exactly. The target is reset even when the answer is false,
// and the number of lines is not checked: missing ones read as empty.
bool LeggiRigheEtichette(const QStringList& righe, TParametriEtichette& p, bool& errati) {
  p = TParametriEtichette{};
  errati = false;
  if (righe.isEmpty() || righe.front() != IntestazioneEtichette) return false;
  const QStringList corpo = righe.mid(1);
  LettoreEtc f(corpo);
  EtcLettura a{f};
  EtcCorpo(a, p);
  errati = f.Errati();
  return true;
}

bool CaricaParametriEtichette(const QString& nome) {
  // Resetting first means that a failed load leaves the default layout, not the one loaded before.
  AzzeraParametriEtichette();
  if (nome.trimmed().isEmpty()) return false;
  TParametriEtichette& p = ParametriEtichette;
  const QString percorso = PercorsoFileEtichette(nome);
  bool letto = false;
  const QFileInfo info(percorso);
  if (!platform::EsisteFile(percorso) || !info.isFile()) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("File parametri ") + QDir::toNativeSeparators(percorso) +
                 QStringLiteral(" non trovato"));
  } else {
    QStringList righe;
    // Checked before reading, so a huge file is not brought into memory.
    if (info.size() > EtcDimensioneMassima) {
      MostraErrore(QStringLiteral("File parametri errato"));
    } else if (!platform::LeggiRigheTesto(percorso, righe)) {
      platform::LeggiRisultatoIO();
      MostraErrore(QStringLiteral("Errore di lettura del file parametri ") +
                   QDir::toNativeSeparators(percorso));
    } else {
      bool errati = false;
      TParametriEtichette letti;
      if (!LeggiRigheEtichette(righe, letti, errati)) {
        MostraErrore(QStringLiteral("File parametri errato"));
      } else {
        p = letti;
        letto = true;
        // Wrong numbers do not reject the file: the layout is already in use and the load still
        // counts as done.
        SegnalaDatiErrati(errati, percorso);
      }
    }
  }
  // A single label a sheet: its first margins are the start spaces.
  if (p.ColonneFoglio == 1 && p.RigheFoglio == 1) {
    // Example: left space 5 and first column margin 3 become 8 and 0. Clearing the margin keeps it
    // from counting twice, and a layout saved after this loads again with the same 8.
    p.SpazioSinistraFoglio += p.MarginiColonne[1];
    p.SpazioInizialeFoglio += p.MarginiRighe[1];
    p.MarginiColonne[1] = 0;
    p.MarginiRighe[1] = 0;
  }
  return letto;
}

bool SalvaParametriEtichette(const QString& nome) {
  if (nome.trimmed().isEmpty()) return false;
  // Saving goes to the archives folder even for a layout loaded from the forms folder; from then
  // on the saved copy is the one PercorsoFileEtichette finds.
  const QString percorso = QDir(DirArchivi).filePath(EtcNomeConEstensione(nome));
  QString errore;
  if (!platform::SalvaRigheTesto(percorso, RigheParametriEtichette(ParametriEtichette), &errore)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Il file etichette \"") + QDir::toNativeSeparators(percorso) +
                 QStringLiteral("\" non è stato salvato: ") + errore);
    return false;
  }
  return true;
}

QString FileEtichetteDefault(bool articoli) {
  const QChar prefisso = articoli ? u'A' : u'C';
  // Data folders come from Windows: the prefix and the extension match in any case.
  const auto primo = [&](const QString& cartella) -> QString {
    // An empty path would make QDir list the current directory.
    if (cartella.isEmpty()) return QString();
    // Sorted by name without regard to case, so the first match does not depend on the order of
    // the file system.
    const QStringList nomi = QDir(cartella).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : nomi) {
      const QFileInfo info(n);
      if (n.startsWith(prefisso, Qt::CaseInsensitive) &&
          info.suffix().compare(EstensioneEtichette, Qt::CaseInsensitive) == 0)
        return info.completeBaseName();
    }
    return QString();
  };
  // The forms folder is searched only when the archives have no match. The name comes back without
  // its extension, as the load and save functions expect it.
  QString nome = primo(DirArchivi);
  if (nome.isEmpty() && CartellaModuliPresente) nome = primo(DirModuli);
  return nome;
}

}  // namespace qo
