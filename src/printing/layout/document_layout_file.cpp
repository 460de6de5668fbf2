/*
 * Turns the layout in memory into the lines of a text file and back. The format is positional: no
 * line carries a name, so ScriviFormatoCorrente and LeggiFormatoCorrente must handle the same
 * values in the same order, and a change to one needs the same change to the other. A load resets
 * the layout, fetches the lines, chooses the reader from the first line and then completes some
 * items from others. A save builds all its lines from the global layout before the file is
 * written.
 */
#include "printing/layout/document_layout_file.h"

#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/layout/pdp_lines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qo {

namespace pdp {

// Reading past the end is allowed: it yields an empty line and still moves the cursor, so a short
// file needs no check at each value.
QString Lettore::Riga() {
  if (cursore_ >= righe_.size()) {
    ++cursore_;
    return QString();
  }
  return righe_[cursore_++];
}

QString Lettore::Testo() {
  return PulisciTesto(Riga());
}

// A blank line is a plain 0, not a bad number. The flag is raised here but not lowered, so one
// flag can gather the outcome of a whole file.
int InteroRiga(const QString& riga, bool& errato) {
  if (riga.trimmed().isEmpty()) return 0;
  bool errore = false;
  const int n = ConvertiInteroFlag(riga, errore);
  if (!errore) return n;
  errato = true;
  return 0;
}

// Infinite and not-a-number results are refused like unreadable text, which keeps them out of the
// positions and lengths. The text of the line is remembered for the message, replacing the one
// remembered before.
double RealeRiga(const QString& riga, bool& errato) {
  bool errore = false;
  const double v = LeggiNumeroEsp(riga, errore);
  if (!errore && std::isfinite(v)) return v;
  TestoNumeroErrato = riga;
  errato = true;
  return 0;
}

int Lettore::Intero() {
  return InteroRiga(Riga(), errati_);
}

double Lettore::Reale() {
  return RealeRiga(Riga(), errati_);
}

// Zero, a negative number, a blank line and a bad number all read as false.
bool Lettore::Flag() {
  return Intero() > 0;
}

// The file holds the opposite of the switch, so a blank or absent line gives true. That is also
// the start value of the three switches stored this way: RiduciCaratteriOk, SoloIvaEsenteOk and
// DividiDescrizioniOk.
bool Lettore::FlagInvertito() {
  return !Flag();
}

// The text is kept just for the first bad value; later calls leave it as it is.
void Lettore::SegnaErrato(const QString& testo) {
  if (!errati_) TestoNumeroErrato = testo;
  errati_ = true;
}

// One value is one appended line, which is what the reader counts on.
void Scrittore::Testo(const QString& valore) {
  righe_.append(PulisciControlli(valore));
}

void Scrittore::Intero(int valore) {
  righe_.append(RigaIntero(valore));
}

void Scrittore::Reale(double valore) {
  righe_.append(RigaDecimale(valore));
}

void Scrittore::Flag(bool valore) {
  righe_.append(RigaFlag(valore));
}

void Scrittore::FlagInvertito(bool valore) {
  Flag(!valore);
}

// True tells the caller that the spacing was 0 and has been replaced, and so that detail item 31
// may need completing too.
bool ApplicaPassoAnnotazioni(TParametriDocumento& p) {
  if (p.PassoAnnotazioni != 0) return false;
  p.PassoAnnotazioni = 3.0;
  return true;
}

// Needs the detail section already in place. Item 31 counts as unset when both lengths and both x
// are 0, whatever its y; it then takes the fonts, lengths and x of item 2, with y at 0 because in
// this section y is an offset.
void ApplicaAnnotazioniDettaglio(TParametriDocumento& p) {
  const RecParDoc2& v = p.SezDettaglio[31];
  if (v.Lung1 != 0 || v.Lung2 != 0 || v.x1 != 0 || v.x2 != 0) return;
  p.SezDettaglio[31] = p.SezDettaglio[2];
  p.SezDettaglio[31].y1 = 0;
  p.SezDettaglio[31].y2 = 0;
}

void LeggiFoglio(Lettore& f, TParametriDocumento& p) {
  p.AltezzaFoglio = f.Intero();
  p.LarghezzaFoglio = f.Intero();
  p.YInizioDettaglio = f.Intero();
  p.YFineDettaglio = f.Intero();
  p.PassoDettaglio = f.Reale();
  p.SpazioIniziale = f.Intero();
  p.SpazioSinistro = f.Intero();
}

void LeggiFoto(Lettore& f, TParametriDocumento& p) {
  p.FotoOk = f.Flag();
  p.FotoX1 = f.Intero();
  p.FotoX2 = f.Intero();
  p.FotoSpazioSopra = f.Intero();
  p.FotoAltezza = f.Intero();
}

void LeggiRigaSeparatrice(Lettore& f, TParametriDocumento& p) {
  p.SoloCodiceOk = f.Flag();
  p.RigaSepOk = f.Flag();
  p.RigaSepX1 = f.Reale();
  p.RigaSepX2 = f.Reale();
  p.RigaSepSpazio = f.Reale();
  p.RigaSepColore = f.Intero();
  p.VariazioneCarattere = f.Intero();
  p.TipoStampaCategorie = f.Intero();
}

void LeggiNumeroECodiceBarre(Lettore& f, TParametriDocumento& p) {
  p.StampaAnnoOk = f.Flag();
  p.StampaPrefissoNOk = f.Flag();
  p.CifreNumeroDoc = f.Intero();
  p.CodBarreOk = f.Flag();
  p.CifreCodBarreOk = f.Flag();
  p.CodBarreX = f.Reale();
  p.CodBarreSopra = f.Reale();
  p.CodBarreAltezza = f.Reale();
  p.CodBarreSpessore = f.Reale();
  p.RiduzioneModuloCb = f.Intero();
  p.RiduciCaratteriOk = f.FlagInvertito();
}

// Reads the seven lines of a figure up to its position; the fill colour and the note follow in
// LeggiFigura.
void LeggiFiguraSchema(Lettore& f, RecFigura& fig) {
  fig.TipoFigura = f.Intero();
  fig.ColoreLinee = f.Intero();
  fig.Spessore = f.Intero();
  fig.X1 = f.Reale();
  fig.X2 = f.Reale();
  fig.Y1 = f.Reale();
  fig.Y2 = f.Reale();
}

void LeggiColonneDettaglio(Lettore& f, TParametriDocumento& p) {
  p.AnnotazioniDiverseOk = f.Flag();
  p.DettaglioColonneOk = f.Flag();
  p.NumeroColonne = f.Intero();
  p.LarghezzaColonne = f.Reale();
  p.SoloIvaEsenteOk = f.FlagInvertito();
}

}  // namespace pdp

namespace {

using pdp::Lettore;
using pdp::Scrittore;

// --- Items of the current format: a flag line, then the groups it announces.

int FlagVoce(const RecParDoc2& v) {
  // Bit 1 announces the first placement, bit 2 the prefix, suffix and barcode, bit 4 the second
  // placement. For example Lung1 80, hCodBar 5 and Lung2 0 give 1 + 2 = 3. A placement without a
  // length is not announced, so its font and position come back at their start values.
  int f = 0;
  if (v.Lung1 > 0) f |= 1;
  if (!PulisciControlli(v.Prefisso).isEmpty() || !PulisciControlli(v.Suffisso).isEmpty() ||
      v.hCodBar > 0)
    f |= 2;
  if (v.Lung2 > 0) f |= 4;
  return f;
}

// An item with flag 0 takes a single line. The groups must follow in the order 1, 2, 4, since
// LeggiVoce tests the bits in that order.
void ScriviVoce(Scrittore& f, const RecParDoc2& v) {
  const int flag = FlagVoce(v);
  f.Intero(flag);
  if (flag & 1) {
    f.Reale(v.Lung1);
    f.Testo(v.Cart1);
    f.Intero(v.Styl1t);
    f.Intero(v.Alln1);
    f.Intero(v.Size1);
    f.Intero(v.Colr1);
    f.Reale(v.x1);
    f.Reale(v.y1);
    f.Flag(v.DisParamOk);
  }
  if (flag & 2) {
    f.Testo(v.Prefisso);
    f.Testo(v.Suffisso);
    f.Reale(v.xCodBar);
    f.Reale(v.yCodBar);
    f.Reale(v.hCodBar);
    f.Reale(v.sCodBar);
    f.Flag(v.DisCodBarOk);
  }
  if (flag & 4) {
    f.Reale(v.Lung2);
    f.Testo(v.Cart2);
    f.Intero(v.Styl2t);
    f.Intero(v.Alln2);
    f.Intero(v.Size2);
    f.Intero(v.Colr2);
    f.Reale(v.x2);
    f.Reale(v.y2);
  }
}

// Reads one item; returns whether it carries data (its flag is above 0).
bool LeggiVoce(Lettore& f, RecParDoc2& v) {
  const int flag = f.Intero();
  // Groups that are not announced leave the item untouched, so callers pass a freshly reset one.
  if (flag <= 0) return false;
  if (flag & 1) {
    v.Lung1 = f.Reale();
    v.Cart1 = f.Testo();
    v.Styl1t = f.Intero();
    v.Alln1 = f.Intero();
    v.Size1 = f.Intero();
    v.Colr1 = f.Intero();
    v.x1 = f.Reale();
    v.y1 = f.Reale();
    v.DisParamOk = f.Flag();
  }
  if (flag & 2) {
    v.Prefisso = f.Testo();
    v.Suffisso = f.Testo();
    v.xCodBar = f.Reale();
    v.yCodBar = f.Reale();
    v.hCodBar = f.Reale();
    v.sCodBar = f.Reale();
    v.DisCodBarOk = f.Flag();
  }
  if (flag & 4) {
    v.Lung2 = f.Reale();
    v.Cart2 = f.Testo();
    v.Styl2t = f.Intero();
    v.Alln2 = f.Intero();
    v.Size2 = f.Intero();
    v.Colr2 = f.Intero();
    v.x2 = f.Reale();
    v.y2 = f.Reale();
  }
  return true;
}

// The count of a block as read: negative counts are 0; a count above the capacity is
// clamped, remembered as a bad value, and the extra entries are read and dropped so that the
// lines after the block keep their meaning.
int ContaBlocco(Lettore& f, int capacita, int& eccesso) {
  const int n = f.Intero();
  eccesso = 0;
  if (n <= 0) return 0;
  if (n > capacita) {
    // With a capacity of 150 and a count of 160, the caller gets 150 items to keep and 10 to read
    // and drop.
    eccesso = n - capacita;
    f.SegnaErrato(QString::number(n));
    return capacita;
  }
  return n;
}

template <int N>
int UltimaVoceUsata(const SezioneModulo<N>& sez) {
  // Searching from the end finds the last item with a length; those before it are written even
  // when empty, so each keeps its number. An unused section gives 0.
  for (int i = N; i >= 1; --i)
    if (sez[i].Lung1 != 0 || sez[i].Lung2 != 0) return i;
  return 0;
}

template <int N>
int UltimoTestoUsato(const TestiModulo<N>& testi) {
  // The test is made on the cleaned text, the same form that Testo writes, so a text that cleaning
  // empties does not lengthen the block.
  for (int i = N; i >= 1; --i)
    if (!PulisciControlli(testi[i]).isEmpty()) return i;
  return 0;
}

template <int N>
void ScriviSezione(Scrittore& f, const SezioneModulo<N>& sez, const TestiModulo<N>* testi) {
  // With testi given, a text line follows each item whose flag is above 0 and no other.
  // LeggiSezione relies on the same condition through the result of LeggiVoce; if the two
  // differed, every later line would be read as the wrong value.
  const int n = UltimaVoceUsata<N>(sez);
  f.Intero(n);
  for (int i = 1; i <= n; ++i) {
    ScriviVoce(f, sez[i]);
    if (testi && FlagVoce(sez[i]) > 0) f.Testo((*testi)[i]);
  }
}

template <int N>
void LeggiSezione(Lettore& f, SezioneModulo<N>& sez, TestiModulo<N>* testi) {
  // The clearing comes first because a short block fills just its own items, and whatever was
  // there before would otherwise remain in the rest.
  sez = SezioneModulo<N>();
  if (testi) *testi = TestiModulo<N>();
  int eccesso = 0;
  const int n = ContaBlocco(f, N, eccesso);
  // LeggiVoce must stay on the left of the condition: it has to consume the item's lines even in
  // sections without texts.
  for (int i = 1; i <= n; ++i)
    if (LeggiVoce(f, sez[i]) && testi) (*testi)[i] = f.Testo();
  // The surplus items are parsed, not skipped by a number of lines, because an item's length
  // depends on its flag. The end-of-file test stops a huge false count from looping on after the
  // last line.
  RecParDoc2 scarto;
  for (int i = 0; i < eccesso && !f.Fine(); ++i) {
    scarto = RecParDoc2();
    if (LeggiVoce(f, scarto) && testi) f.Riga();
  }
}

template <int N>
void ScriviTesti(Scrittore& f, const TestiModulo<N>& testi) {
  // Empty texts before the last used one are written as well, so the position in the block is the
  // index.
  const int m = UltimoTestoUsato<N>(testi);
  f.Intero(m);
  for (int i = 1; i <= m; ++i) f.Testo(testi[i]);
}

template <int N>
void LeggiTesti(Lettore& f, TestiModulo<N>& testi) {
  testi = TestiModulo<N>();
  int eccesso = 0;
  const int m = ContaBlocco(f, N, eccesso);
  for (int i = 1; i <= m; ++i) testi[i] = f.Testo();
  for (int i = 0; i < eccesso && !f.Fine(); ++i) f.Riga();
}

// A thickness alone makes a figure count as used. RecFigura starts with thickness 1, so a reset
// drawing is written with all 180 figures.
bool FiguraUsata(const RecFigura& fig) {
  return fig.TipoFigura != 0 || fig.Spessore != 0;
}

void ScriviFigure(Scrittore& f, const TParametriDocumento& p) {
  int n = 0;
  for (int i = NumeroFigure; i >= 1 && n == 0; --i)
    if (FiguraUsata(p.FigureSchema[i])) n = i;
  f.Intero(n);
  for (int i = 1; i <= n; ++i) {
    const RecFigura& fig = p.FigureSchema[i];
    // The count uses "not 0" and this test "above 0", so a figure of type 0 with a negative
    // thickness can end the block yet takes just its flag line.
    const bool piena = fig.TipoFigura > 0 || fig.Spessore > 0;
    f.Flag(piena);
    if (!piena) continue;
    f.Intero(fig.TipoFigura);
    f.Intero(fig.ColoreLinee);
    f.Intero(fig.Spessore);
    f.Reale(fig.X1);
    f.Reale(fig.X2);
    f.Reale(fig.Y1);
    f.Reale(fig.Y2);
    f.Intero(fig.ColoreSfondo);
    f.Testo(p.NoteFigure[i]);
  }
}

void LeggiFigura(Lettore& f, RecFigura& fig, QString& nota) {
  pdp::LeggiFiguraSchema(f, fig);
  fig.ColoreSfondo = f.Intero();
  nota = f.Testo();
}

void LeggiFigure(Lettore& f, TParametriDocumento& p) {
  p.FigureSchema.fill(RecFigura());
  p.NoteFigure = TestiModulo<NumeroFigure>();
  int eccesso = 0;
  const int n = ContaBlocco(f, NumeroFigure, eccesso);
  // Unlike the other flags, this one must be exactly 1; with another value the figure keeps its
  // start values and no further lines are consumed for it.
  for (int i = 1; i <= n; ++i)
    if (f.Intero() == 1) LeggiFigura(f, p.FigureSchema[i], p.NoteFigure[i]);
  RecFigura scarto;
  QString nota;
  for (int i = 0; i < eccesso && !f.Fine(); ++i)
    if (f.Intero() == 1) LeggiFigura(f, scarto, nota);
}

// --- The whole layout in the current order.

void ScriviFormatoCorrente(Scrittore& f, TParametriDocumento& p) {
  // This line is what CaricaParametriDocumento compares to recognise the format.
  f.Riga(IntestazionePdp);
  f.Testo(p.NoteModulo);
  f.Intero(p.AltezzaFoglio);
  f.Intero(p.LarghezzaFoglio);
  f.Intero(p.YInizioDettaglio);
  f.Intero(p.YFineDettaglio);
  f.Reale(p.PassoDettaglio);
  f.Intero(p.SpazioIniziale);
  f.Intero(p.SpazioSinistro);
  f.Flag(p.Riservato1);
  f.Intero(p.Riservato2);
  f.Intero(p.Riservato3);
  f.Testo(p.CampoAggDettaglio);
  f.Flag(p.StampaDoppiaVert);
  f.Flag(p.StretchDrawOk);
  f.Flag(p.StampaDoppiaOriz);
  f.Flag(p.StampaBollettarioOk);
  f.Flag(p.ImportiIvaCompresaOk);
  f.Flag(p.FotoOk);
  f.Intero(p.FotoX1);
  f.Intero(p.FotoX2);
  f.Intero(p.FotoSpazioSopra);
  f.Intero(p.FotoAltezza);
  f.Flag(p.SoloCodiceOk);
  f.Flag(p.RigaSepOk);
  f.Reale(p.RigaSepX1);
  f.Reale(p.RigaSepX2);
  f.Reale(p.RigaSepSpazio);
  f.Intero(p.RigaSepColore);
  f.Intero(p.VariazioneCarattere);
  f.Intero(p.TipoStampaCategorie);
  f.Flag(p.StampaAnnoOk);
  f.Flag(p.StampaPrefissoNOk);
  f.Intero(p.CifreNumeroDoc);
  f.Flag(p.CodBarreOk);
  f.Flag(p.CifreCodBarreOk);
  f.Reale(p.CodBarreX);
  f.Reale(p.CodBarreSopra);
  f.Reale(p.CodBarreAltezza);
  f.Reale(p.CodBarreSpessore);
  f.Intero(p.RiduzioneModuloCb);
  f.FlagInvertito(p.RiduciCaratteriOk);
  f.Reale(p.SpessoreModuloCb);
  f.Intero(p.LunghezzaMaxCb);
  f.Reale(p.PassoAnnotazioni);
  // The spacing line has already been written, so a 0 stays 0 in the file while memory gets 3.0.
  // Item 31 can be completed at once, as the detail is in memory, and its section is written
  // further down with the change. This is why the layout is not const here.
  if (pdp::ApplicaPassoAnnotazioni(p)) pdp::ApplicaAnnotazioniDettaglio(p);
  f.Flag(p.AnnotazioniDiverseOk);
  f.Flag(p.DettaglioColonneOk);
  f.Intero(p.NumeroColonne);
  f.Reale(p.LarghezzaColonne);
  f.FlagInvertito(p.SoloIvaEsenteOk);
  f.FlagInvertito(p.DividiDescrizioniOk);
  f.Flag(p.Riservato4);

  ScriviFigure(f, p);
  ScriviSezione<VociDatiAggiuntivi>(f, p.SezDatiAggiuntivi, nullptr);
  ScriviTesti<VociDatiAggiuntivi>(f, p.NomiDatiAggiuntivi);
  ScriviSezione<VociTestata>(f, p.SezTestata, nullptr);
  ScriviSezione<VociTotali>(f, p.SezTotali, nullptr);
  ScriviSezione<VociDettaglio>(f, p.SezDettaglio, nullptr);
  ScriviSezione<VociNomi>(f, p.SezNomi, &p.TestiNomi);
  ScriviSezione<VociArticoli>(f, p.SezArticoli, nullptr);
  ScriviSezione<VociAnagrafica>(f, p.SezAnagrafica, nullptr);
  ScriviSezione<VociCostanti>(f, p.SezCostanti, nullptr);
  ScriviTesti<VociCostanti>(f, p.TestiCostanti);

  // The images have no count line: four blocks of eight lines are written even when unused.
  // Changing NumeroImmagini would therefore shift everything after them in existing files.
  for (int i = 1; i <= NumeroImmagini; ++i) {
    const ImmagineModulo& im = p.ImmaginiModulo[i];
    f.Flag(im.ImmagineOk);
    f.Testo(im.NomeImmagine);
    f.Intero(im.X1);
    f.Intero(im.X2);
    f.Intero(im.Y1);
    f.Intero(im.Y2);
    f.Flag(im.CentraX);
    f.Flag(im.CentraY);
  }

  f.Flag(p.RigaSepSoloImportiOk);
  f.Intero(p.RigaCostantiSplit);
  f.Flag(p.RigaSepDopoOk);
  f.Flag(p.PassoFotoDiversoOk);
  f.Reale(p.PassoFoto);
  f.Flag(p.PaginaRetroOk);
  f.Intero(p.RigheAlterneColore);
  f.Reale(p.RigheAlterneX1);
  f.Reale(p.RigheAlterneX2);
  f.Flag(p.RigheAlterneOk);
  f.Flag(p.RigaSepSoloVuoteOk);
  f.Intero(p.VariazioneCaratterePdf);
  f.Intero(p.RigaCambio);
  ScriviSezione<VociElettronico>(f, p.SezElettronico, nullptr);
  f.Intero(p.OrigineImmagine3);
  f.Testo(p.RigheDaStampare);
  f.Testo(p.ScrittaSconto100);
  // Again a fixed block without a count, seven lines for each of the six codes.
  for (int i = 1; i <= NumeroCodici; ++i) {
    const CodiceModulo& c = p.CodiciModulo[i];
    f.Flag(c.CodiceOk);
    f.Reale(c.CodiceX);
    f.Reale(c.CodiceY);
    f.Reale(c.CodiceL);
    f.Reale(c.CodiceH);
    f.Intero(c.TipoCodice);
    f.Testo(c.TestoCodice);
  }
  f.Flag(p.NonStampareNPezziOk);
  f.Intero(p.Orientamento);
  f.Intero(p.OrigineImmagine4);
  f.Flag(p.UsaFoto2Ok);
  // A value added after this one leaves existing files readable, since an integer or flag past the
  // end reads as 0 or false. Inserted anywhere earlier, it would shift the lines that follow.
  f.Flag(p.SdoppiaDatiOk);
}

void LeggiFormatoCorrente(Lettore& f, TParametriDocumento& p) {
  // Expects the header line to be consumed already and the layout to be reset by the caller.
  p.NoteModulo = f.Testo();
  LeggiFoglio(f, p);
  p.Riservato1 = f.Flag();
  p.Riservato2 = f.Intero();
  p.Riservato3 = f.Intero();
  p.CampoAggDettaglio = f.Testo();
  p.StampaDoppiaVert = f.Flag();
  p.StretchDrawOk = f.Flag();
  p.StampaDoppiaOriz = f.Flag();
  p.StampaBollettarioOk = f.Flag();
  p.ImportiIvaCompresaOk = f.Flag();
  LeggiFoto(f, p);
  LeggiRigaSeparatrice(f, p);
  LeggiNumeroECodiceBarre(f, p);
  p.SpessoreModuloCb = f.Reale();
  p.LunghezzaMaxCb = f.Intero();
  p.PassoAnnotazioni = f.Reale();
  // The detail is read further on: its annotation item is completed once it is there.
  const bool passoMancante = pdp::ApplicaPassoAnnotazioni(p);
  LeggiColonneDettaglio(f, p);
  p.DividiDescrizioniOk = f.FlagInvertito();
  p.Riservato4 = f.Flag();

  LeggiFigure(f, p);
  LeggiSezione<VociDatiAggiuntivi>(f, p.SezDatiAggiuntivi, nullptr);
  LeggiTesti<VociDatiAggiuntivi>(f, p.NomiDatiAggiuntivi);
  LeggiSezione<VociTestata>(f, p.SezTestata, nullptr);
  LeggiSezione<VociTotali>(f, p.SezTotali, nullptr);
  LeggiSezione<VociDettaglio>(f, p.SezDettaglio, nullptr);
  // LeggiSezione clears the detail before filling it, so completing item 31 any earlier would be
  // lost, and item 2 would not be there to copy.
  if (passoMancante) pdp::ApplicaAnnotazioniDettaglio(p);
  LeggiSezione<VociNomi>(f, p.SezNomi, &p.TestiNomi);
  LeggiSezione<VociArticoli>(f, p.SezArticoli, nullptr);
  LeggiSezione<VociAnagrafica>(f, p.SezAnagrafica, nullptr);
  LeggiSezione<VociCostanti>(f, p.SezCostanti, nullptr);
  LeggiTesti<VociCostanti>(f, p.TestiCostanti);

  for (int i = 1; i <= NumeroImmagini; ++i) {
    ImmagineModulo& im = p.ImmaginiModulo[i];
    im.ImmagineOk = f.Flag();
    im.NomeImmagine = f.Testo();
    im.X1 = f.Intero();
    im.X2 = f.Intero();
    im.Y1 = f.Intero();
    im.Y2 = f.Intero();
    im.CentraX = f.Flag();
    im.CentraY = f.Flag();
  }

  p.RigaSepSoloImportiOk = f.Flag();
  p.RigaCostantiSplit = f.Intero();
  p.RigaSepDopoOk = f.Flag();
  p.PassoFotoDiversoOk = f.Flag();
  p.PassoFoto = f.Reale();
  p.PaginaRetroOk = f.Flag();
  p.RigheAlterneColore = f.Intero();
  p.RigheAlterneX1 = f.Reale();
  p.RigheAlterneX2 = f.Reale();
  p.RigheAlterneOk = f.Flag();
  p.RigaSepSoloVuoteOk = f.Flag();
  p.VariazioneCaratterePdf = f.Intero();
  p.RigaCambio = f.Intero();
  LeggiSezione<VociElettronico>(f, p.SezElettronico, nullptr);
  p.OrigineImmagine3 = f.Intero();
  p.RigheDaStampare = f.Testo();
  p.ScrittaSconto100 = f.Testo();
  for (int i = 1; i <= NumeroCodici; ++i) {
    CodiceModulo& c = p.CodiciModulo[i];
    c.CodiceOk = f.Flag();
    c.CodiceX = f.Reale();
    c.CodiceY = f.Reale();
    c.CodiceL = f.Reale();
    c.CodiceH = f.Reale();
    c.TipoCodice = f.Intero();
    c.TestoCodice = f.Testo();
  }
  p.NonStampareNPezziOk = f.Flag();
  p.Orientamento = f.Intero();
  p.OrigineImmagine4 = f.Intero();
  p.UsaFoto2Ok = f.Flag();
  p.SdoppiaDatiOk = f.Flag();
}

// --- What a full load does after closing the file.

void ApplicaIvaEsente(TParametriDocumento& p) {
  // Applies when totals 30 to 33 are all empty; a single one with a length or position leaves the
  // four as they are. They are then copied from items 3, 6, 9 and 12: k = 2 gives item 32 from
  // item 9.
  if (!p.SoloIvaEsenteOk) return;
  for (int i = 30; i <= 33; ++i)
    if (!ParametroVuoto(p.SezTotali[i])) return;
  for (int k = 0; k < 4; ++k) p.SezTotali[30 + k] = p.SezTotali[3 + 3 * k];
}

void ControllaNomiFilconad(const TParametriDocumento& p) {
  // Names are compared in capitals with all but A to Z removed, so "P.V. 12" becomes "PV" and
  // "Punto vendita" becomes "PUNTOVENDITA". The match can lie anywhere inside the name.
  static const QRegularExpression nonLettere(QStringLiteral("[^A-Z]"));
  for (int i = 1; i <= 9; ++i) {
    // Rows 1 to 9 are examined except the sixth. The first match gives one warning and ends the
    // search; the layout is not changed.
    if (i == 6) continue;
    QString nome = p.NomiDatiAggiuntivi[i].toUpper();
    nome.remove(nonLettere);
    if (nome.contains(QLatin1String("PV")) || nome.contains(QLatin1String("GDO")) ||
        nome.contains(QLatin1String("PUNTOVENDITA"))) {
      Avvisa(QStringLiteral("Controllare nei \"Dati Aggiuntivi\" della testata documento i campi "
                            "relativi al Filconad"));
      return;
    }
  }
}

// The earlier privacy sentence of the first constant text that holds it is replaced by the
// current one; the rest of that text stays as the person wrote it (the sentence's own
// closing point goes with it, the current sentence brings one).
void AggiornaPrivacy(TParametriDocumento& p) {
  for (int i = 1; i <= VociCostanti; ++i) {
    QString& testo = p.TestiCostanti[i];
    const qsizetype pos = testo.indexOf(FrasePrivacyVecchia);
    if (pos < 0) continue;
    qsizetype lunghezza = FrasePrivacyVecchia.size();
    // The bound is tested before the character is read, because the sentence may be the very end
    // of the text. The replacement is made in memory and reaches the file at the next save.
    if (pos + lunghezza < testo.size() && testo[pos + lunghezza] == QLatin1Char('.')) ++lunghezza;
    testo.replace(pos, lunghezza, FrasePrivacyNuova);
    return;
  }
}

// A layout file is small; anything far larger is not one and is not read whole.
constexpr qint64 DimensioneMassimaPdp = 16 * 1024 * 1024;

// An oversized file returns true with no lines and troppoGrande set: it was found, so the caller
// does not look for another, and it ends in the wrong-file message. A file of exactly the maximum
// size is still read.
bool ApriRighe(const QString& percorso, QStringList& righe, bool& troppoGrande) {
  troppoGrande = false;
  const QString reale = platform::TrovaPercorso(percorso);
  const QFileInfo info(reale);
  if (!info.isFile()) return false;
  if (info.size() > DimensioneMassimaPdp) {
    troppoGrande = true;
    return true;
  }
  return platform::LeggiRigheTesto(reale, righe);
}

}  // namespace

// True means that a file was found and opened, not that its content was accepted: with an unknown
// header the person sees an error and the layout stays reset. With soloNote the rest of the layout
// in memory is left alone, and just its notes are replaced.
bool CaricaParametriDocumento(const QString& nomeFile, bool soloNote) {
  TParametriDocumento& p = ParametriDocumento;
  if (soloNote)
    p.NoteModulo.clear();
  else
    AzzeraParametriDocumento();

  QStringList righe;
  bool troppoGrande = false;
  bool aperto = ApriRighe(nomeFile, righe, troppoGrande);
  // The second attempt keeps the bare file name and looks in the folder of the models. With
  // DirModuli empty the joined path would start at the root, hence the test.
  if (!aperto && QDir(DirModuli).exists() && !DirModuli.isEmpty()) {
    aperto = ApriRighe(DirModuli + QLatin1Char('/') + QFileInfo(nomeFile).fileName(), righe,
                       troppoGrande);
  }
  platform::LeggiRisultatoIO();
  if (!aperto) return false;

  // An empty list has no front element, so the size must be tested before it is taken.
  const QString intestazione = righe.isEmpty() || troppoGrande ? QString() : righe.front();
  Lettore f(righe, 1);
  bool letto = false;
  if (intestazione == IntestazionePdpWin) {
    pdp::CaricaFormatoWin(f, soloNote, p);
    letto = true;
  } else if (intestazione == IntestazionePdp || intestazione == IntestazionePdp2016) {
    // Both headers lead to the same reader. The notes are the first line after the header, so
    // asking for them alone needs no further parsing.
    if (soloNote)
      p.NoteModulo = f.Testo();
    else
      LeggiFormatoCorrente(f, p);
    letto = true;
  } else {
    MostraErrore(QStringLiteral("File parametri errato"));
  }
  if (!letto) return true;

  // Bad numbers do not stop the load: each has become 0, and they are reported together once the
  // reading is over.
  SegnalaDatiErrati(f.NumeriErrati(), nomeFile);
  if (soloNote) return true;
  // These steps need the complete sections, so they run after a full load and not for the notes
  // alone.
  ApplicaIvaEsente(p);
  ControllaNomiFilconad(p);
  AggiornaPrivacy(p);
  return true;
}

QString LeggiNoteModulo(const QString& nomeFile) {
  // When the file exists, the call overwrites NoteModulo in the global layout, even if another
  // model is loaded there. A missing file returns early and leaves it unchanged, without trying
  // the models folder.
  if (!platform::EsisteFile(nomeFile)) {
    platform::LeggiRisultatoIO();
    return QString();
  }
  if (!CaricaParametriDocumento(nomeFile, true)) return QString();
  return ParametriDocumento.NoteModulo;
}

QStringList RighePdpCorrenti() {
  // Not a pure read: building the lines can set a zero annotation spacing to 3.0 and complete
  // detail item 31 in the global layout.
  Scrittore f;
  ScriviFormatoCorrente(f, ParametriDocumento);
  return f.Righe();
}

bool SalvaParametriDocumento(const QString& nomeFile) {
  const QStringList righe = RighePdpCorrenti();
  QString errore;
  // On failure the person is told the file and the cause, and the false result lets the caller
  // keep the layout as unsaved.
  if (!platform::SalvaRigheTesto(nomeFile, righe, &errore)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Il file parametri \"") + nomeFile +
                 QStringLiteral("\" non è stato salvato: ") + errore);
    return false;
  }
  return true;
}

}  // namespace qo
