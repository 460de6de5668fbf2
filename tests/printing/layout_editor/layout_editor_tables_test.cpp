// The tables of the layout designer and the routines that work on a layout without the
// window: row copy, clear and paste, the row clipboard, the item under a point of the page,
// the drawing's extents and the region tool. Expected values are worked out by hand from
// what the designer is meant to do.

#include "printing/editor/layout_editor_tables.h"
#include "platform/grid.h"
#include "printing/editor/layout_region_tool.h"
#include "printing/layout/document_layout.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// A table of the kind with every row named and filled with recognisable values.
std::unique_ptr<platform::Griglia> TabellaPiena(int tabella) {
  auto g = std::make_unique<platform::Griglia>(nullptr, "T", tabella == TabellaSchema ? 10 : 26,
                                               VociTabella(tabella) + 1, 1, 1);
  for (int r = 1; r < g->rowCount(); ++r) {
    g->ImpostaCella(0, r, QString::number(r));
    for (int c = 1; c < g->columnCount(); ++c)
      g->ImpostaCella(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
  }
  return g;
}

TEST(TabelleEditor, DuplicaCopiaIValoriOInserisceUnaCopia) {
  // Testata: the values of row 3 over row 4, the name of row 4 stays.
  auto t = TabellaPiena(1);
  DuplicaRigaTabella(*t, 1, 3, false);
  EXPECT_EQ(t->Cella(1, 4), QStringLiteral("r4c1"));
  EXPECT_EQ(t->Cella(2, 4), QStringLiteral("r3c2"));
  EXPECT_EQ(t->Cella(25, 4), QStringLiteral("r3c25"));
  EXPECT_EQ(t->Cella(2, 5), QStringLiteral("r5c2"));
  // On the last row nothing changes.
  auto ultima = TabellaPiena(1);
  DuplicaRigaTabella(*ultima, 1, 150, false);
  for (int c = 1; c < 26; ++c)
    EXPECT_EQ(ultima->Cella(c, 150), QStringLiteral("r150c%1").arg(c)) << c;

  // Costanti full: a copy of row 10 goes in below it, rows move down, row 240 is lost.
  auto k = TabellaPiena(6);
  DuplicaRigaTabella(*k, 6, 10, false);
  EXPECT_EQ(k->Cella(1, 10), QStringLiteral("r10c1"));
  EXPECT_EQ(k->Cella(1, 11), QStringLiteral("r10c1"));
  EXPECT_EQ(k->Cella(3, 12), QStringLiteral("r11c3"));
  EXPECT_EQ(k->Cella(1, 240), QStringLiteral("r239c1"));
  EXPECT_EQ(k->Cella(0, 240), QStringLiteral("240"));  // the row numbers stay

  // Dati Aggiuntivi inserts only with "Spostare le righe" ticked.
  auto d = TabellaPiena(2);
  DuplicaRigaTabella(*d, 2, 5, true);
  EXPECT_EQ(d->Cella(1, 6), QStringLiteral("r5c1"));
  EXPECT_EQ(d->Cella(1, 33), QStringLiteral("r32c1"));
}

TEST(TabelleEditor, CancellaSvuotaOSpostaInSu) {
  // Nomi: rows 6 to 90 move up, row 90 is emptied.
  auto n = TabellaPiena(8);
  CancellaRigaTabella(*n, 8, 5, false);
  EXPECT_EQ(n->Cella(1, 5), QStringLiteral("r6c1"));
  EXPECT_EQ(n->Cella(25, 89), QStringLiteral("r90c25"));
  for (int c = 1; c < 26; ++c) EXPECT_TRUE(n->Cella(c, 90).isEmpty()) << c;
  // Totali: the name stays, its values are emptied.
  auto t = TabellaPiena(4);
  CancellaRigaTabella(*t, 4, 5, false);
  EXPECT_EQ(t->Cella(1, 5), QStringLiteral("r5c1"));
  for (int c = 2; c < 26; ++c) EXPECT_TRUE(t->Cella(c, 5).isEmpty()) << c;
  EXPECT_EQ(t->Cella(2, 6), QStringLiteral("r6c2"));
  // Dati Aggiuntivi without "Spostare": the name goes too, nothing moves.
  auto d = TabellaPiena(2);
  CancellaRigaTabella(*d, 2, 5, false);
  EXPECT_TRUE(d->Cella(1, 5).isEmpty());
  EXPECT_EQ(d->Cella(1, 6), QStringLiteral("r6c1"));
}

TEST(TabelleEditor, NomeNuovoCopiaPrimaLaRiga) {
  auto d = TabellaPiena(2);
  ImpostaNomeRigaTabella(*d, 2, QStringLiteral("Codice Agente"), 4, true);
  EXPECT_EQ(d->Cella(1, 4), QStringLiteral("Codice Agente"));
  EXPECT_EQ(d->Cella(2, 4), QStringLiteral("r4c2"));
  EXPECT_EQ(d->Cella(1, 5), QStringLiteral("r4c1"));
  // The same name again changes nothing.
  ImpostaNomeRigaTabella(*d, 2, QStringLiteral("Codice Agente"), 4, true);
  EXPECT_EQ(d->Cella(1, 5), QStringLiteral("r4c1"));
}

class AppuntiEditorTest : public test::AmbienteTest {};

TEST_F(AppuntiEditorTest, TreRigheDallaRiga149RiempionoLaFineDellaTestata) {
  auto t = TabellaPiena(1);
  ASSERT_TRUE(SalvaRigaInAppunti(*t, 1, 10, false));
  ASSERT_TRUE(SalvaRigaInAppunti(*t, 1, 11, true));
  ASSERT_TRUE(SalvaRigaInAppunti(*t, 1, 12, true));
  // The file: one line a row, columns 1 to 25 each followed by a tab, CR LF line ends.
  QFile f(FileAppuntiTabella(1));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray byte = f.readAll();
  QByteArray attesa;
  for (int r : {10, 11, 12}) {
    for (int c = 1; c <= 25; ++c)
      attesa += "r" + QByteArray::number(r) + "c" + QByteArray::number(c) + "\t";
    attesa += "\r\n";
  }
  EXPECT_EQ(byte, attesa);
  EXPECT_TRUE(FileAppuntiTabella(7).endsWith(QStringLiteral("AppModPdpSch.tmp")));

  // Pasted from column 2: the names of rows 149 and 150 stay, the third line is ignored.
  ASSERT_TRUE(IncollaAppuntiInTabella(*t, 1, 149, PrimaColonnaIncolla(1, false), false));
  EXPECT_EQ(t->Cella(1, 149), QStringLiteral("r149c1"));
  EXPECT_EQ(t->Cella(2, 149), QStringLiteral("r10c2"));
  EXPECT_EQ(t->Cella(25, 150), QStringLiteral("r11c25"));
  EXPECT_EQ(t->Cella(1, 150), QStringLiteral("r150c1"));
}

TEST_F(AppuntiEditorTest, IncollaSuCostantiFaSpazioEAppuntiMancantiNonCambianoNulla) {
  auto k = TabellaPiena(6);
  ASSERT_TRUE(SalvaRigaInAppunti(*k, 6, 1, false));
  ASSERT_TRUE(IncollaAppuntiInTabella(*k, 6, 5, PrimaColonnaIncolla(6, false), false));
  // Row 5 was in use: it moved down and the pasted row took its place, name included.
  EXPECT_EQ(k->Cella(1, 5), QStringLiteral("r1c1"));
  EXPECT_EQ(k->Cella(1, 6), QStringLiteral("r5c1"));

  QFile::remove(FileAppuntiTabella(7));
  auto s = TabellaPiena(7);
  EXPECT_FALSE(IncollaAppuntiInTabella(*s, 7, 1, 1, false));
  EXPECT_EQ(s->Cella(1, 1), QStringLiteral("r1c1"));
}

TEST(TabelleEditor, VoceInRigaERilettura) {
  RecParDoc2 v;
  v.Lung1 = 82;
  v.x1 = 114;
  v.y1 = 62.5;
  v.Cart1 = QStringLiteral("Arial");
  v.Styl1t = 1;
  v.Size1 = 10;
  v.Colr1 = 14079702;
  v.DisParamOk = true;
  v.x2 = 12.345;  // more decimals than the table shows
  v.Prefisso = QStringLiteral("N.");
  platform::Griglia g(nullptr, "T", 26, 3, 1, 1);
  AzzeraEstensioneSchema(210, 297);
  MostraParametroInRiga(g, v, 1);
  EXPECT_EQ(g.Cella(2, 1), QStringLiteral("82"));
  EXPECT_EQ(g.Cella(4, 1), QStringLiteral("62,5"));
  EXPECT_EQ(g.Cella(10, 1), QStringLiteral("S"));
  EXPECT_EQ(g.Cella(11, 1), QString());
  EXPECT_EQ(g.Cella(12, 1), QStringLiteral("12,35"));
  EXPECT_EQ(g.Cella(24, 1), QStringLiteral("N."));
  // Switched off: the extent is not widened.
  EXPECT_EQ(EstensioneSchema.MinimoX, 210);
  bool errore = false;
  EXPECT_EQ(LeggiParametroDaRiga(g, 1, v, errore), v);
  EXPECT_FALSE(errore);
  g.ImpostaCella(3, 1, QStringLiteral("20"));
  g.ImpostaCella(10, 1, QStringLiteral("no"));
  g.ImpostaCella(23, 1, QStringLiteral("si"));
  const RecParDoc2 letta = LeggiParametroDaRiga(g, 1, v, errore);
  EXPECT_EQ(letta.x1, 20);
  EXPECT_FALSE(letta.DisParamOk);
  EXPECT_TRUE(letta.DisCodBarOk);
  EXPECT_FALSE(errore);
  g.ImpostaCella(7, 1, QStringLiteral("dieci"));
  LeggiParametroDaRiga(g, 1, v, errore);
  EXPECT_TRUE(errore);
}

TEST(TabelleEditor, IlDatoSottoUnPunto) {
  TParametriDocumento p;
  p.YInizioDettaglio = 100;
  p.YFineDettaglio = 200;
  p.PassoDettaglio = 5;
  RecParDoc2& t = p.SezTestata[7];
  t.x1 = 20;
  t.Lung1 = 50;
  t.y1 = 40;
  t.Size1 = 10;
  RecFigura& f = p.FigureSchema[3];
  f.TipoFigura = 1;
  f.X1 = 10;
  f.Y1 = 38;
  f.X2 = 190;
  f.Y2 = 80;
  RecParDoc2& d = p.SezDettaglio[2];
  d.x1 = 30;
  d.Lung1 = 60;
  d.y1 = 0;
  d.Size1 = 10;
  struct Caso {
    const char* nome;
    double x, y;
    int tabella, riga;
  } casi[] = {
      {"testata sopra il bordo della figura", 30, 38.5, 1, 7},
      {"entro Size/5 dal centro", 69, 42, 1, 7},
      {"solo il bordo della figura", 100, 80.5, 7, 3},
      {"dentro la figura, lontano dai bordi", 100, 60, 0, 0},
      {"dettaglio alla prima riga", 40, 102.5, 3, 2},
      {"dettaglio piu' in basso", 40, 150, 3, 2},
      {"punto nullo", 0, 40, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    const PosizioneTabella trovato = TrovaDatoInPunto(p, c.x, c.y);
    EXPECT_EQ(trovato.tabella, c.tabella);
    EXPECT_EQ(trovato.riga, c.riga);
  }
}

TEST(TabelleEditor, EstensioniDelDisegno) {
  TParametriDocumento p;
  EXPECT_EQ(MassimoXSchema(p, 210), 204);
  EXPECT_EQ(MinimoXSchema(p, 210), 3);
  EXPECT_EQ(MassimoYSchema(p, 297, true), 291);
  EXPECT_EQ(MassimoYSchema(p, 297, false), 0);
  EXPECT_EQ(MinimoYSchema(p, 297), 3);
  p.FigureSchema[1] = {1, 0, 0, 1, 10, 190, 20, 280};
  p.FigureSchema[2] = {2, 0, 0, 0, 5, 200, 8, 290};  // thickness 0: not counted
  EXPECT_EQ(MassimoXSchema(p, 210), 190);
  EXPECT_EQ(MinimoXSchema(p, 210), 10);
  EXPECT_EQ(MinimoYSchema(p, 297), 20);
  // Centring a drawing from 10 to 190 on a 210 sheet: trunc((210 - 190 - 10 + 1) / 2) = 5.
  EXPECT_EQ(SpazioCentrato({10, 190, 20, 280}, 210), 5);
  EXPECT_EQ(SpazioCentrato({0, 300, 0, 0}, 210), 0);
}

TEST(StrumentoRegione, RiduciTraslaAzzera) {
  TParametriDocumento p;
  p.LarghezzaFoglio = 210;
  p.AltezzaFoglio = 297;
  p.PassoDettaglio = 5;
  p.SezTestata[1] = RecParDoc2{};
  p.SezTestata[1].x1 = 100;
  p.SezTestata[1].y1 = 50;
  p.SezTestata[1].Lung1 = 40;
  p.SezTestata[1].Size1 = 10;

  TParametriDocumento r = p;
  ASSERT_TRUE(
      TrasformaRegioneModulo(r, {0, 210, 0, 297, OperazioneRegione::Riduci, true, true, 10, 0}));
  // 10 x sqrt(0.9) = 9.49 -> 9; the sheet 210 x 297 -> 189 x 267.
  EXPECT_EQ(r.SezTestata[1].Size1, 9);
  EXPECT_DOUBLE_EQ(r.SezTestata[1].x1, 90);
  EXPECT_DOUBLE_EQ(r.SezTestata[1].y1, 45);
  EXPECT_DOUBLE_EQ(r.SezTestata[1].Lung1, 36);
  EXPECT_EQ(r.LarghezzaFoglio, 189);
  EXPECT_EQ(r.AltezzaFoglio, 267);
  EXPECT_DOUBLE_EQ(r.PassoDettaglio, 4.5);

  // Trasla X by 5 leaves an item whose X1 is 0 where it is.
  TParametriDocumento t = p;
  t.SezTestata[2].y1 = 20;
  t.SezTestata[2].Lung1 = 10;
  ASSERT_TRUE(
      TrasformaRegioneModulo(t, {0, 210, 0, 297, OperazioneRegione::Trasla, true, false, 5, 0}));
  EXPECT_DOUBLE_EQ(t.SezTestata[1].x1, 105);
  EXPECT_DOUBLE_EQ(t.SezTestata[2].x1, 0);
  EXPECT_DOUBLE_EQ(t.SezTestata[1].y1, 50);

  // Azzera from (0, 0) to (50, 50): header and constants cleared, article fields kept.
  TParametriDocumento a = p;
  a.SezTestata[3].x1 = 20;
  a.SezTestata[3].y1 = 20;
  a.SezTestata[3].Lung1 = 10;
  a.SezCostanti[4] = a.SezTestata[3];
  a.SezArticoli[5] = a.SezTestata[3];
  ASSERT_TRUE(
      TrasformaRegioneModulo(a, {0, 50, 0, 50, OperazioneRegione::Azzera, false, false, 0, 0}));
  EXPECT_EQ(a.SezTestata[3], RecParDoc2{});
  EXPECT_EQ(a.SezCostanti[4], RecParDoc2{});
  EXPECT_DOUBLE_EQ(a.SezArticoli[5].x1, 20);
  // An item with one placement outside keeps it: its unused second point (0, 0) is no point
  // of the region.
  EXPECT_EQ(a.SezTestata[1], p.SezTestata[1]);

  // Invalid regions change nothing.
  TParametriDocumento n = p;
  EXPECT_FALSE(
      TrasformaRegioneModulo(n, {60, 50, 0, 50, OperazioneRegione::Azzera, false, false, 0, 0}));
  EXPECT_FALSE(
      TrasformaRegioneModulo(n, {0, 50, 0, 50, OperazioneRegione::Trasla, true, false, 0, 0}));
  EXPECT_EQ(n, p);
}

TEST(TabelleEditor, NomiPredefinitiDeiDatiAggiuntivi) {
  const auto agenti = NomiDatiAggiuntiviPredefiniti(TitoliDatiAggiuntivi::Agenti);
  ASSERT_EQ(agenti.size(), 2u);
  EXPECT_EQ(agenti[0].riga, 4);
  EXPECT_EQ(agenti[1].nome, QStringLiteral("Codice Sub-Agente"));
  const auto invoic = NomiDatiAggiuntiviPredefiniti(TitoliDatiAggiuntivi::EdiInvoic);
  ASSERT_EQ(invoic.size(), 12u);
  EXPECT_EQ(invoic.front().riga, 28);
  EXPECT_EQ(invoic.back().nome, QStringLiteral("Tp$Num$Data$Ora (d-RFF f-NAD)"));
}

}  // namespace
}  // namespace qo
