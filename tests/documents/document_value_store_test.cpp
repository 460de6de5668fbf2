// Reading and saving documents as values: documents built in the test are saved into their
// own stores and read back whole, two at a time, without the editor's current document.

#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qo {
namespace {

// Document n in version v (see CreaDocumentoProva) as a value of a type and series of 2024,
// new in its store.
Documento DocumentoProva(int tipo, int serie, int n, int v) {
  const test::DocumentoProva prova = test::CreaDocumentoProva(n, v);
  Documento d;
  d.Tipo = tipo;
  d.Anno = 2024;
  d.Bollettario = serie;
  d.Numero = n;
  d.Chiave = ChiaveDocAzzerata();
  d.Chiave.REC.NOMECLIFATT = prova.testata.REC.NOMECLIFATT;
  d.Testata = prova.testata;
  // The store keeps texts without their trailing blanks: the value holds them as stored.
  for (Rec_DettFatt2v r : prova.righe) {
    r.DSCR = r.DSCR.trimmed();
    d.Righe.Accoda(r);
  }
  return d;
}

QString FileDelDocumento(const Documento& d, const char* est, bool specchio = false) {
  return NomeFileDoc(d.Tipo, d.Anno, d.Bollettario, QString::fromLatin1(est), specchio);
}

// The main files of the document's store, empty, so that no save asks to create them.
void CreaArchivioVuotoDi(const Documento& d) {
  for (const char* est : {"KEY", "TST", "DTT"}) {
    QFile f(FileDelDocumento(d, est));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
}

// The parts in which two documents differ; empty when they are equal.
std::string Differenze(const Documento& a, const Documento& b) {
  std::string d;
  if (a.Tipo != b.Tipo || a.Anno != b.Anno || a.Bollettario != b.Bollettario ||
      a.Numero != b.Numero)
    d += "identita; ";
  if (ImpaccaChiave(a.Chiave) != ImpaccaChiave(b.Chiave)) d += "chiave; ";
  if (a.Testata.Stato2 != b.Testata.Stato2 || a.Testata.NumDoc != b.Testata.NumDoc)
    d += "stato o numero della testata; ";
  if (!(a.Testata.REC == b.Testata.REC)) {
    d += "testata";
    if (test::ImmagineTestata(a.Testata.REC) != test::ImmagineTestata(b.Testata.REC))
      d += " (immagine)";
    if (a.Testata.REC.RecInz3 != b.Testata.REC.RecInz3) d += " (RecInz3)";
    if (a.Testata.REC.LungStrDoc != b.Testata.REC.LungStrDoc) d += " (LungStrDoc)";
    d += "; ";
  }
  if (!(a.Righe == b.Righe)) {
    d += "righe";
    const ARTC* x = a.Righe.Testa;
    const ARTC* y = b.Righe.Testa;
    for (int i = 1; x && y; x = x->Pasucc, y = y->Pasucc, ++i) {
      if (!(x->REC == y->REC)) {
        d += " (riga " + std::to_string(i);
        if (x->REC.RecInz3 != y->REC.RecInz3) d += " RecInz3";
        if (test::ImmagineRiga(x->REC) != test::ImmagineRiga(y->REC)) d += " immagine";
        if (x->REC.DSCR != y->REC.DSCR) d += " descrizione";
        d += ")";
      } else if (!RigheUguali(*x, *y)) {
        d += " (riga " + std::to_string(i) + " valori calcolati)";
      }
    }
    d += "; ";
  }
  if (a.Nota != b.Nota || a.FileArchiviati != b.FileArchiviati) d += "nota o file; ";
  return d;
}

QStringList Descrizioni(const RigheDocumento& righe) {
  QStringList testi;
  for (const ARTC& r : righe) testi << r.REC.DSCR;
  return testi;
}

class DocumentoComeValoreArchivio : public test::ArchivioDocTest {
 protected:
  // The editor's current document: a delivery note of series B, number 5, with one row.
  void SetUp() override {
    ArchivioDocTest::SetUp();
    TipoDocAttivo = TipoDocDdt;
    AnnoDocAttivo = 2023;
    ImpostaBollettario(1);
    NumDocAttivo = 5;
    TestataDocAttiva.REC.DestFattNom1 = QStringLiteral("Documento aperto");
    Rec_DettFatt2v riga;
    riga.DSCR = QStringLiteral("Riga aperta");
    DocumentoAttivo().Righe.Accoda(riga);
    corrente_ = CopiaDocumentoAttivo();
  }
  void TearDown() override {
    // Nothing of the reads and saves reached the current document or its series.
    EXPECT_EQ(CopiaDocumentoAttivo(), corrente_);
    EXPECT_EQ(BollettarioCorrente(), 1);
    ArchivioDocTest::TearDown();
  }

  Documento corrente_;
};

// Documents of different types and series, saved and read back as values: each lands in its
// own store under its own name, on the main files and the mirror, and reads back equal to
// what was saved (the record numbers the save gave it included).
TEST_F(DocumentoComeValoreArchivio, DocumentsOfAnyStoreSaveAndReadBackEqual) {
  struct Caso {
    int tipo;
    int serie;
    const char* chiave;  // the name of the store's KEY file
  };
  for (const Caso& c :
       {Caso{TipoDocFattura, 0, "FT_24A1.KEY"}, Caso{TipoDocFatturaAcquisto, 2, "FF_24C2.KEY"},
        Caso{TipoDocOrdineFornitore, 11, "OF_24L2.KEY"}}) {
    SCOPED_TRACE(c.chiave);
    Documento primo = DocumentoProva(c.tipo, c.serie, 1, 1);
    Documento secondo = DocumentoProva(c.tipo, c.serie, 2, 2);
    CreaArchivioVuotoDi(primo);
    ASSERT_TRUE(ScriviDocumento(primo, true, true));
    ASSERT_TRUE(ScriviDocumento(secondo, true, true));
    EXPECT_EQ(QFileInfo(FileDelDocumento(primo, "KEY")).fileName(), QString::fromLatin1(c.chiave));
    EXPECT_TRUE(QFile::exists(FileDelDocumento(primo, "KEY", true)));
    EXPECT_FALSE(QFile::exists(FileDelDocumento(primo, "INC")));

    const std::optional<Documento> letto1 = LeggiDocumento(c.tipo, 2024, c.serie, 1);
    const std::optional<Documento> letto2 = LeggiDocumento(c.tipo, 2024, c.serie, 2);
    ASSERT_TRUE(letto1 && letto2);
    EXPECT_EQ(Differenze(*letto1, primo), "");
    EXPECT_EQ(Differenze(*letto2, secondo), "");
    EXPECT_EQ(test::ImmagineTestata(letto1->Testata.REC),
              test::ImmagineTestata(test::CreaDocumentoProva(1, 1).testata.REC));
    EXPECT_EQ(letto2->Righe.Conta(), static_cast<int>(test::CreaDocumentoProva(2, 2).righe.size()));
  }
  EXPECT_TRUE(porta().messaggi.empty());
}

// A source and a destination at once: rows taken from one document into another, the
// destination saved and read back; the source stays as stored.
TEST_F(DocumentoComeValoreArchivio, RowsMoveFromOneDocumentToAnother) {
  Documento sorgente = DocumentoProva(TipoDocFattura, 0, 1, 1);
  Documento destinazione = DocumentoProva(TipoDocFattura, 0, 2, 2);
  CreaArchivioVuotoDi(sorgente);
  ASSERT_TRUE(ScriviDocumento(sorgente, true, true));
  ASSERT_TRUE(ScriviDocumento(destinazione, true, true));

  std::optional<Documento> da = LeggiDocumento(TipoDocFattura, 2024, 0, 1);
  std::optional<Documento> a = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(da && a);
  QStringList attese = Descrizioni(a->Righe) + Descrizioni(da->Righe);
  for (const ARTC& r : da->Righe) a->Righe.Accoda(r);
  ASSERT_TRUE(ScriviDocumento(*a, false, true));

  const std::optional<Documento> riletto = LeggiDocumento(TipoDocFattura, 2024, 0, 2);
  ASSERT_TRUE(riletto);
  EXPECT_EQ(Descrizioni(riletto->Righe), attese);
  EXPECT_EQ(*riletto, *a);
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 1), sorgente);
  EXPECT_TRUE(porta().messaggi.empty());
}

// A new document whose number is taken moves to the next free one, its printed number
// following, and the person is told; the document already there is left as it was.
TEST_F(DocumentoComeValoreArchivio, NewDocumentNeverGoesOverALiveOne) {
  Documento esistente = DocumentoProva(TipoDocPreventivo, 0, 1, 1);
  CreaArchivioVuotoDi(esistente);
  ASSERT_TRUE(ScriviDocumento(esistente, true, true));
  Documento nuovo = DocumentoProva(TipoDocPreventivo, 0, 1, 2);
  ASSERT_TRUE(ScriviDocumento(nuovo, true, true));
  EXPECT_EQ(nuovo.Numero, 2);
  EXPECT_EQ(nuovo.Testata.REC.NUM_FATT, 2);  // the type numbers while inserting
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("da 1 a 2")));
  porta().messaggi.clear();
  EXPECT_EQ(LeggiDocumento(TipoDocPreventivo, 2024, 0, 1), esistente);
  EXPECT_EQ(LeggiDocumento(TipoDocPreventivo, 2024, 0, 2), nuovo);
}

// A document saved while another type is current is numbered by its own type's settings: the
// parameter set in use (the current type's) plays no part, and stays as it was.
TEST_F(DocumentoComeValoreArchivio, ANewDocumentIsNumberedByItsOwnTypesSettings) {
  // The quotes' parameter file: alphanumeric numbers with a prefix, proposed while inserting.
  NumeroAlfanumerico = true;
  InizializzaNumero = true;
  PrefissoNumero = QStringLiteral("P-");
  SuffissoNumero.clear();
  ASSERT_TRUE(SalvaParamDoc(NomeFileSysDoc(TipoDocPreventivo, 0)));
  // The set in use, the delivery notes' (the current type): another prefix, no number proposed.
  PrefissoNumero = QStringLiteral("D-");
  InizializzaNumero = false;
  const NumerazioneTipoDoc inUso = NumerazioneCaricata();

  Documento esistente = DocumentoProva(TipoDocPreventivo, 0, 1, 1);
  CreaArchivioVuotoDi(esistente);
  ASSERT_TRUE(ScriviDocumento(esistente, true, true));
  Documento nuovo = DocumentoProva(TipoDocPreventivo, 0, 1, 2);
  ASSERT_TRUE(ScriviDocumento(nuovo, true, true));
  EXPECT_EQ(nuovo.Numero, 2);
  EXPECT_EQ(nuovo.Testata.REC.NUM_FATT, 2);
  // Quotes print their numbers with two digits at least.
  EXPECT_EQ(nuovo.Testata.REC.ALFN_FATT2, QStringLiteral("P-02"));
  EXPECT_EQ(LeggiDocumento(TipoDocPreventivo, 2024, 0, 2), nuovo);
  EXPECT_EQ(NumerazioneCaricata(), inUso);
  porta().messaggi.clear();
}

// A save that cannot write the main files says so and leaves the value as it was: number,
// key and header; the store reads as before it.
TEST_F(DocumentoComeValoreArchivio, FailedSaveLeavesTheValueAsItWas) {
  Documento d = DocumentoProva(TipoDocFattura, 0, 1, 1);
  CreaArchivioVuotoDi(d);
  ASSERT_TRUE(ScriviDocumento(d, true, true));
  const Documento salvato = d;
  ASSERT_TRUE(QFile::rename(FileDelDocumento(d, "DTT"),
                            FileDelDocumento(d, "DTT") + QStringLiteral(".via")));
  ASSERT_TRUE(QDir().mkpath(FileDelDocumento(d, "DTT")));  // the rows cannot be written

  d.Testata.REC.DestFattNom1 = QStringLiteral("Cambiato");
  Documento prima = d;
  EXPECT_FALSE(ScriviDocumento(d, false, true));
  EXPECT_EQ(d, prima);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(
      porta().messaggi.back().testo.contains(QStringLiteral("Nel salvataggio del documento N.1")));

  ASSERT_TRUE(QDir(FileDelDocumento(d, "DTT")).removeRecursively());
  ASSERT_TRUE(QFile::rename(FileDelDocumento(d, "DTT") + QStringLiteral(".via"),
                            FileDelDocumento(d, "DTT")));
  porta().messaggi.clear();
  EXPECT_EQ(LeggiDocumento(TipoDocFattura, 2024, 0, 1), salvato);
  EXPECT_FALSE(QFile::exists(FileDelDocumento(d, "INC")));
}

}  // namespace
}  // namespace qo
