// The oldest layout file format ("File parametri documento per Qor win"): fixed counts, no
// item flags, every item of the sections it knows written whole in up to three passes spread
// through the file. It has no electronic-invoice section and no codes.

#include "printing/layout/pdp_lines.h"

namespace qo::pdp {

namespace {

// Lines of the file, after its header, before NoteModulo.
constexpr int RigheprimaDelleNote = 6151;

// Takes fourteen values per item. Alignment and style share one number: the hundreds are the
// alignment and the last two digits the style, so 203 gives Alln1 = 2 and Styl1t = 3. The read
// order is the file's order, so moving one assignment shifts every value after it.
void PassoBase(Lettore& f, RecParDoc2& v) {
  v.Lung1 = f.Reale();
  v.Lung2 = f.Reale();
  v.Cart1 = f.Testo();
  v.Cart2 = f.Testo();
  const int a1 = f.Intero();
  v.Alln1 = a1 / 100;
  v.Styl1t = a1 % 100;
  const int a2 = f.Intero();
  v.Alln2 = a2 / 100;
  v.Styl2t = a2 % 100;
  v.Size1 = f.Intero();
  v.Size2 = f.Intero();
  v.Colr1 = f.Intero();
  v.Colr2 = f.Intero();
  v.x1 = f.Reale();
  v.x2 = f.Reale();
  v.y1 = f.Reale();
  v.y2 = f.Reale();
}

// Six values per item, kept apart from PassoBase because the file stores them much later, once the
// base values of the items concerned have been read.
void PassoCodiceBarre(Lettore& f, RecParDoc2& v) {
  v.xCodBar = f.Reale();
  v.yCodBar = f.Reale();
  v.hCodBar = f.Reale();
  v.sCodBar = f.Reale();
  v.DisCodBarOk = f.Flag();
  v.DisParamOk = f.Flag();
}

void PassoPrefisso(Lettore& f, RecParDoc2& v) {
  v.Prefisso = f.Testo();
  v.Suffisso = f.Testo();
}

// The barcode pass and the prefix pass run over the same items in the same order.
template <typename Passo>
void PassoEsteso(Lettore& f, TParametriDocumento& p, Passo passo) {
  // The detail section stops at 33 here although it has items up to 60; CaricaFormatoWin reads the
  // rest after the switches that follow. Raising this limit would consume lines that belong to the
  // next section.
  for (int i = 1; i <= 33; ++i) {
    passo(f, p.SezDatiAggiuntivi[i]);
    passo(f, p.SezDettaglio[i]);
  }
  for (int i = 1; i <= 60; ++i) {
    passo(f, p.SezTestata[i]);
    passo(f, p.SezTotali[i]);
  }
  for (int i = 1; i <= 90; ++i) passo(f, p.SezNomi[i]);
  for (int i = 1; i <= 240; ++i) {
    passo(f, p.SezArticoli[i]);
    passo(f, p.SezCostanti[i]);
    passo(f, p.SezAnagrafica[i]);
  }
}

// The name is taken with Riga when senzaPulizia is true and with Testo otherwise; image 1 alone
// uses the first way. CentraX and CentraY are not stored here but in a later block.
void LeggiImmagine(Lettore& f, ImmagineModulo& im, bool senzaPulizia) {
  im.ImmagineOk = f.Flag();
  im.NomeImmagine = senzaPulizia ? f.Riga() : f.Testo();
  im.X1 = f.Intero();
  im.X2 = f.Intero();
  im.Y1 = f.Intero();
  im.Y2 = f.Intero();
}

}  // namespace

// Reads in strict file order straight into p, so each statement depends on the ones before having
// taken exactly their own lines. With soloNote it jumps to the notes and leaves the other fields
// of p untouched.
void CaricaFormatoWin(Lettore& f, bool soloNote, TParametriDocumento& p) {
  if (soloNote) {
    // The skip must equal what the full path below reads before NoteModulo; a change to any of
    // those reads needs the same change in the constant.
    f.Salta(RigheprimaDelleNote);
    p.NoteModulo = f.Testo();
    return;
  }
  LeggiFoglio(f, p);
  for (int i = 1; i <= 33; ++i) {
    PassoBase(f, p.SezTestata[i]);
    PassoBase(f, p.SezDatiAggiuntivi[i]);
    PassoBase(f, p.SezDettaglio[i]);
    PassoBase(f, p.SezTotali[i]);
  }
  for (int i = 1; i <= 90; ++i) {
    PassoBase(f, p.SezAnagrafica[i]);
    PassoBase(f, p.SezCostanti[i]);
    p.TestiCostanti[i] = f.Testo();
  }
  for (int i = 1; i <= NumeroFigure; ++i) LeggiFiguraSchema(f, p.FigureSchema[i]);
  p.Riservato1 = f.Flag();
  LeggiImmagine(f, p.ImmaginiModulo[1], true);
  p.Riservato2 = f.Intero();
  p.Riservato3 = f.Intero();
  p.CampoAggDettaglio = f.Testo();
  for (int i = 1; i <= 33; ++i) p.NomiDatiAggiuntivi[i] = f.Testo();
  for (int i = 1; i <= NumeroFigure; ++i) p.FigureSchema[i].ColoreSfondo = f.Intero();
  p.StampaDoppiaVert = f.Flag();
  for (int i = 2; i <= 4; ++i) LeggiImmagine(f, p.ImmaginiModulo[i], false);
  p.StretchDrawOk = f.Flag();
  p.StampaDoppiaOriz = f.Flag();
  p.StampaBollettarioOk = f.Flag();
  p.ImportiIvaCompresaOk = f.Flag();
  for (int i = 1; i <= NumeroFigure; ++i) {
    QString nota = f.Testo();
    const RecFigura& fig = p.FigureSchema[i];
    // An unnamed figure gets a name from its geometry, which is why the figures must be loaded
    // first. X1 = X2 = 50 with Y1 = 10 and Y2 = 200 gives "Verticale"; a slanted line or a box
    // keeps its empty note, as does one starting at coordinate 0.
    if (nota.isEmpty() && fig.Spessore > 0 && fig.X1 > 0 && fig.Y1 > 0) {
      if (fig.X1 == fig.X2)
        nota = QStringLiteral("Verticale");
      else if (fig.Y1 == fig.Y2)
        nota = QStringLiteral("Orizzontale");
    }
    p.NoteFigure[i] = nota;
  }
  p.NoteModulo = f.Testo();
  LeggiFoto(f, p);
  for (int i = 1; i <= 90; ++i) {
    p.TestiNomi[i] = f.Testo();
    PassoBase(f, p.SezNomi[i]);
    PassoBase(f, p.SezArticoli[i]);
  }
  LeggiRigaSeparatrice(f, p);
  // Continues the sections whose first 90 items were read above; the article items now travel with
  // the other two instead of with SezNomi.
  for (int i = 91; i <= 240; ++i) {
    PassoBase(f, p.SezAnagrafica[i]);
    PassoBase(f, p.SezCostanti[i]);
    p.TestiCostanti[i] = f.Testo();
    PassoBase(f, p.SezArticoli[i]);
  }
  for (int i = 1; i <= NumeroImmagini; ++i) {
    p.ImmaginiModulo[i].CentraX = f.Flag();
    p.ImmaginiModulo[i].CentraY = f.Flag();
  }
  for (int i = 34; i <= 60; ++i) {
    PassoBase(f, p.SezTestata[i]);
    PassoBase(f, p.SezTotali[i]);
  }
  LeggiNumeroECodiceBarre(f, p);
  PassoEsteso(f, p, PassoCodiceBarre);
  p.SpessoreModuloCb = f.Reale();
  p.LunghezzaMaxCb = f.Intero();
  PassoEsteso(f, p, PassoPrefisso);
  p.PassoAnnotazioni = f.Reale();
  if (ApplicaPassoAnnotazioni(p)) ApplicaAnnotazioniDettaglio(p);
  LeggiColonneDettaglio(f, p);
  if (f.Fine()) {
    // Files of this age that end here predate the switch: it follows the detail's shape.
    p.DividiDescrizioniOk =
        !p.RigaSepOk && !p.DettaglioColonneOk && p.PassoDettaglio <= 7;
    f.Riga();
  } else {
    p.DividiDescrizioniOk = f.FlagInvertito();
  }
  p.Riservato4 = f.Flag();
  p.RigaSepSoloImportiOk = f.Flag();
  p.RigaCostantiSplit = f.Intero();
  // Detail items 34 to 60 carry their three groups one after the other, 22 values per item,
  // because neither run of PassoEsteso covers them.
  for (int i = 34; i <= 60; ++i) {
    PassoBase(f, p.SezDettaglio[i]);
    PassoCodiceBarre(f, p.SezDettaglio[i]);
    PassoPrefisso(f, p.SezDettaglio[i]);
  }
  p.RigaSepDopoOk = f.Flag();
  p.PassoFotoDiversoOk = f.Flag();
  p.PassoFoto = f.Reale();
  p.PaginaRetroOk = f.Flag();
}

}  // namespace qo::pdp
