/*
 * Checks the functions that turn a document type number into its code, letter, block base and book
 * slot, those that tell which sets a type belongs to, and the clearing of a row. Known types must
 * answer without a trace, while an unknown type gets fallback values and leaves a line in the
 * debug file instead of showing a message. The tests therefore look at both that file and the
 * messages gathered by the test environment.
 */
#include "documents/store/document_records.h"

#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QStringList>

namespace qo {
namespace {

class RecordDocTest : public test::AmbienteTest {
 protected:
  // A missing file gives an empty list, so "nothing logged" reads the same whether or not the file
  // was ever created.
  QStringList RigheDebugMess() {
    QStringList righe;
    const QString percorso = PercorsoFileSys(FileDebugMess);
    if (platform::EsisteFile(percorso)) platform::LeggiRigheTesto(percorso, righe);
    return righe;
  }
};

struct CasoTipo {
  int tipo;
  const char* sigla;
  char lettera;
  int baseBlocco;
  int slot;
};

TEST_F(RecordDocTest, TabellaDeiTipiSenzaAvvisi) {
  // Types 1 and 30 share "FT", base 103 and slot 2; only the letter, 'F' or 'V', tells them apart.
  const CasoTipo casi[] = {{1, "FT", 'F', 103, 2}, {30, "FT", 'V', 103, 2}, {2, "DT", 'D', 155, 1},
                           {3, "OC", 'O', 205, 6}, {4, "PR", 'P', 180, 0},  {5, "FF", 'U', 230, 3},
                           {6, "DF", 'Q', 255, 4}, {7, "OF", 'R', 280, 5}};
  for (const CasoTipo& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(SiglaTipoDoc(c.tipo), QString::fromLatin1(c.sigla));
    EXPECT_EQ(LetteraTipoDoc(c.tipo), QLatin1Char(c.lettera));
    EXPECT_EQ(BaseBloccoTipoDoc(c.tipo), c.baseBlocco);
    EXPECT_EQ(SlotTipoBollettario(c.tipo), c.slot);
  }
  EXPECT_TRUE(RigheDebugMess().isEmpty());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(RecordDocTest, TipoSconosciutoRicadeSulPreventivoESoloNelFileDiDebug) {
  EXPECT_EQ(SiglaTipoDoc(8), QStringLiteral("PR"));
  EXPECT_EQ(LetteraTipoDoc(8), QLatin1Char('P'));
  EXPECT_EQ(BaseBloccoTipoDoc(8), 180);
  EXPECT_EQ(SlotTipoBollettario(8), 0);
  // The text passed in comes back unchanged, yet the call still logs the mismatch, which is the
  // fifth line expected below.
  EXPECT_EQ(AvvisoTipoNonCorrispondenteTesto(QStringLiteral("Preventivi"), 8),
            QStringLiteral("Preventivi"));

  const QStringList righe = RigheDebugMess();
  const char* attese[] = {"(T3=8 s=PR)", "(T2=8 c=P)", "(T=8 n=180)", "(T=8 n=0)",
                          "(T3=8 s=Preventivi)"};
  // The loop indexes five lines, so any other count must stop the test here. Each call above logs
  // one line, in call order.
  ASSERT_EQ(righe.size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(righe[i].endsWith(QStringLiteral("Attenzione! Il tipo documento non corrisponde ") +
                                  QString::fromLatin1(attese[i])))
        << righe[i].toStdString();
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

struct CasoInsiemi {
  int tipo;
  bool vendita, acquisto, emesso, fattura;
};

TEST_F(RecordDocTest, InsiemiDiTipi) {
  // DocTipoFattura depends on this setting: while it is off type 4 is not an invoice, and once it
  // is turned on below type 4 becomes one.
  FormatoElettronicoTuttiOk = false;
  const CasoInsiemi casi[] = {
      {1, true, false, true, true},      {2, true, false, true, false},
      {3, true, false, true, false},     {4, true, false, true, false},
      {30, true, false, false, false},   {5, false, true, false, true},
      {6, false, true, true, false},     {7, false, true, true, false},
      {0, false, false, false, false},   {256, false, false, false, false},
      {257, false, false, false, false}, {-1, false, false, false, false},
  };
  for (const CasoInsiemi& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(DocDiVendita(c.tipo), c.vendita);
    EXPECT_EQ(DocDiAcquisto(c.tipo), c.acquisto);
    EXPECT_EQ(DocEmesso(c.tipo), c.emesso);
    EXPECT_EQ(DocTipoFattura(c.tipo), c.fattura);
  }
  // Types beyond the set's 256 bits never wrap onto a low bit.
  for (int tipo : {256, 257, 256 + 30}) {
    SCOPED_TRACE(tipo);
    EXPECT_FALSE(TipoDocInInsieme(tipo, InsiemeTipiDoc{0, 1, 30}));
  }
  EXPECT_TRUE(TipoDocInInsieme(255, InsiemeTipiDoc{255}));

  FormatoElettronicoTuttiOk = true;
  EXPECT_TRUE(DocTipoFattura(4));
}

TEST_F(RecordDocTest, RigaAzzerataHaLIvaPredefinita) {
  IvaPredefinita = 22.0;
  ELEM* articolo = reinterpret_cast<ELEM*>(this);  // never dereferenced
  // Real neighbours make the links non-null before the clearing. They live on the stack, so
  // AzzeraRiga must only drop the pointers and never delete what they point to.
  ARTC a, b;
  ARTC riga;
  riga.REC.CodArt = QStringLiteral("X1");
  riga.REC.ColAgg2[12] = QStringLiteral("c12");
  riga.REC.QTA1 = 3;
  riga.REC.IVA3 = 4;
  riga.REC.nRecDbase = 9;
  riga.PArtc3 = articolo;
  riga.Pasucc = &a;
  riga.Paprec = &b;
  riga.Importo3 = 5;
  riga.Note_FE = QStringLiteral("n");
  AzzeraRiga(riga);
  EXPECT_EQ(riga.REC.IVA3, 22.0);
  EXPECT_TRUE(riga.REC.CodArt.isEmpty());
  EXPECT_TRUE(riga.REC.ColAgg2[12].isEmpty());
  EXPECT_EQ(riga.REC.QTA1, 0.0);
  EXPECT_EQ(riga.REC.nRecDbase, 0);
  EXPECT_EQ(riga.PArtc3, nullptr);
  EXPECT_EQ(riga.Pasucc, nullptr);
  EXPECT_EQ(riga.Paprec, nullptr);
  EXPECT_EQ(riga.Importo3, 0.0);
  EXPECT_TRUE(riga.Note_FE.isEmpty());

  Rec_DettFatt2v rec;
  rec.DSCR = QStringLiteral("d");
  rec.SC2 = 7;
  AzzeraRecRiga(rec);
  EXPECT_EQ(rec.IVA3, 22.0);
  EXPECT_TRUE(rec.DSCR.isEmpty());
  EXPECT_EQ(rec.SC2, 0);
}

}  // namespace
}  // namespace qo
