// The repeated blocks of the e-invoice data: payment rows from the due dates, purchase orders
// from the lines, delivery-note references, attachments.

#include "einvoice/data/optional_blocks.h"
#include "platform/file_io.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

// The position gives the meaning: element 1 is written to the IBAN column and element 5 to the
// payment code column.
const QString kBanca[6] = {"Banca Uno", "IT60X0542811101000000123456", "05428", "11101",
                           "BPMOIT22", "PAG7"};

TEST(PagamentiFE, DueScadenzeConRibaSenzaBanca) {
  DatiFatturaElettronica d;
  // The index counts from 0 while the codes start at MP01, so 11 stands for MP12, 4 for MP05 and 0
  // for MP01.
  d.Cb_CondPag6 = 11;  // "MP12   RIBA"
  DocumentoPagamentiFE doc;
  // The first field is the number of due dates, followed by a date and an amount for each, all
  // closed by '|'.
  doc.scadenze = "2|31/03/2024|610,00|30/04/2024|610,00|";
  QString messaggio;
  ImportaScadenzePagamenti(doc, true, true, kBanca, d, messaggio);
  EXPECT_EQ(messaggio, "Sono state importare 2 scadenze");
  const GrigliaFE& g = d.StringGrid_242;
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(g.Cella(ColPagNumero, r), QString::number(r));
    EXPECT_EQ(g.Cella(ColPagModalita, r), "MP12");
    EXPECT_EQ(g.Cella(ColPagImporto, r), "610,00");
    // With MP12 the bank and the IBAN stay empty even though kBanca holds them, but the payment
    // code PAG7 is still written.
    EXPECT_TRUE(g.Cella(ColPagBanca, r).isEmpty());
    EXPECT_TRUE(g.Cella(ColPagIban, r).isEmpty());
    EXPECT_EQ(g.Cella(ColPagCodice, r), "PAG7");
  }
  EXPECT_EQ(g.Cella(ColPagDataScad, 2), "30/04/2024");

  d.Cb_CondPag6 = 4;  // MP05 keeps the bank
  // The grid is emptied first, so the rows checked next can only come from the second import.
  d.StringGrid_242.Svuota();
  ImportaScadenzePagamenti(doc, false, true, kBanca, d, messaggio);
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagIban, 1), kBanca[1]);
  EXPECT_TRUE(d.CheckBox_24);
}

TEST(PagamentiFE, SenzaScadenzeIlSoloImporto) {
  DatiFatturaElettronica d;
  DocumentoPagamentiFE doc;
  // With no due dates, the invoice total fills a single row. When the total is missing too,
  // nothing is imported and the message says so.
  doc.totaleFattura = "1.220,00";
  QString messaggio;
  ImportaScadenzePagamenti(doc, true, true, kBanca, d, messaggio);
  EXPECT_EQ(messaggio, "E' stato importato il solo importo");
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagImporto, 1), "1.220,00");
  doc.totaleFattura.clear();
  ImportaScadenzePagamenti(doc, true, true, kBanca, d, messaggio);
  EXPECT_EQ(messaggio, "Non esistono scadenze nel documento attivo");
}

TEST(PagamentiFE, CambiareUnaRigaNonToccaLeAltre) {
  DatiFatturaElettronica d;
  for (int r = 1; r <= 2; ++r) d.StringGrid_242.ImpostaCella(ColPagModalita, r, "MP05");
  d.Cb_CondPag6 = 0;  // MP01
  // The third argument chooses the reach: false changes only row 2, and true applies the method to
  // the filled rows, which is why row 1 turns to MP01 only after the second call.
  ApplicaModalitaPagamento(d, 2, false, kBanca);
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagModalita, 1), "MP05");
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagModalita, 2), "MP01");
  EXPECT_TRUE(d.StringGrid_242.Cella(ColPagBanca, 2).isEmpty());
  ApplicaModalitaPagamento(d, 2, true, kBanca);
  EXPECT_EQ(d.StringGrid_242.Cella(ColPagModalita, 1), "MP01");
}

TEST(PagamentiFE, DescrizioneDiUnaRiga) {
  DatiFatturaElettronica d;
  d.CheckBox_24 = true;
  d.StringGrid_242.ImpostaCella(ColPagModalita, 1, "MP05");
  d.StringGrid_242.ImpostaCella(ColPagDataScad, 1, "31/03/2024");
  d.StringGrid_242.ImpostaCella(ColPagImporto, 1, "610,00");
  d.StringGrid_242.ImpostaCella(ColPagIban, 1, "IT60X");
  EXPECT_EQ(DescrizionePagamento(d, 1, ""), "MP05   bonifico  31/03/2024  610,00  IT60X");
  // Each letter of the mask stands for one part of the description, and S keeps it. Here only the
  // second, the date, remains; an empty mask shows them all.
  EXPECT_EQ(DescrizionePagamento(d, 1, "NSNNN"), "31/03/2024");
  // With the payment block switched off the description is empty, even though the row still has
  // data.
  d.CheckBox_24 = false;
  EXPECT_EQ(DescrizionePagamento(d, 1, ""), "");
}

TEST(OrdiniFE, DalleRigheDelDocumento) {
  DatiFatturaElettronica d;
  // Parts of a line are separated by ';', and "cup" and "Cig" are accepted in either case. The
  // second line, "ORDINE N.46", has no date and takes no row, so order 47 lands in row 2 with no
  // gap.
  CompilaOrdiniDaRighe({"RIF. ORDINE N. 45 DEL 01/02/2024;cup J12B34;Cig Z0A1B2C3D4",
                        "ORDINE N.46",
                        "ORDINE N. 47 DEL 05/02/2024"},
                       d);
  EXPECT_TRUE(d.CheckBox_212);
  EXPECT_EQ(d.StringGrid_212.Cella(ColRifDocumento, 1), "45");
  EXPECT_EQ(d.StringGrid_212.Cella(ColRifData, 1), "01/02/2024");
  EXPECT_EQ(d.StringGrid_212.Cella(ColRifCup, 1), "J12B34");
  EXPECT_EQ(d.StringGrid_212.Cella(ColRifCig, 1), "Z0A1B2C3D4");
  EXPECT_EQ(d.StringGrid_212.Cella(ColRifDocumento, 2), "47");
  EXPECT_TRUE(d.StringGrid_212.Cella(ColRifDocumento, 3).isEmpty());
}

TEST(DdtFE, RiferimentoDiUnaLinea) {
  DatiFatturaElettronica d;
  d.StringGrid_218.ImpostaCella(ColDdtNumero, 1, "12");
  d.StringGrid_218.ImpostaCella(ColDdtData, 1, "02/01/2024");
  EXPECT_EQ(RiferimentoDdTRiga(d, 7), "DDT N. 12 del 02/01/2024");
  d.StringGrid_218.ImpostaCella(ColDdtNumero, 2, "13");
  d.StringGrid_218.ImpostaCella(ColDdtData, 2, "03/01/2024");
  EXPECT_EQ(RiferimentoDdTRiga(d, 7), "");
  d.StringGrid_218.ImpostaCella(ColDdtLinee, 1, "1 2");
  d.StringGrid_218.ImpostaCella(ColDdtLinee, 2, "3 7");
  EXPECT_EQ(RiferimentoDdTRiga(d, 7), "DDT N. 13 del 03/01/2024");
  EXPECT_EQ(RiferimentoDdTRiga(d, 2), "DDT N. 12 del 02/01/2024");
}

class AllegatiFE : public test::AmbienteTest {};

TEST_F(AllegatiFE, Base64ELetturaDalFileXml) {
  const QByteArray dati(100, 'x');
  ASSERT_TRUE(platform::SalvaFileIntero(Percorso("a.pdf"), dati));
  const QString b64 = Base64AllegatoFile(Percorso(""), "a.pdf");
  const QStringList righe = b64.split("\r\n");
  // 100 bytes become 136 Base64 characters, split into one line of 76 and one of 60.
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0].size(), 76);
  EXPECT_EQ(QByteArray::fromBase64(b64.toLatin1()), dati);
  EXPECT_TRUE(Base64AllegatoFile(Percorso(""), "manca.pdf").isEmpty());

  // The first attachment is broken over two lines, as in a real file, and must come back joined
  // without the break. Attachments count from 1, and a number past the last gives an empty string.
  const QStringList xml = {"<Allegati>", "<Attachment>" + righe[0], righe[1] + "</Attachment>",
                           "<Attachment>eHl6</Attachment>"};
  EXPECT_EQ(AllegatoDaXml(xml, 1), righe[0] + righe[1]);
  EXPECT_EQ(AllegatoDaXml(xml, 2), "eHl6");
  EXPECT_EQ(AllegatoDaXml(xml, 3), "");
}

TEST_F(AllegatiFE, UnAllegatoMancanteSiAvvisaSenzaScrivereUnFile) {
  ASSERT_TRUE(platform::SalvaRigheTesto(Percorso("f.xml"), {"<Attachment>eHl6</Attachment>"}));
  DatiFatturaElettronica d;
  d.StringGrid_25.ImpostaCella(ColAllNome, 1, "uno");
  d.StringGrid_25.ImpostaCella(ColAllFormato, 1, "txt");
  d.StringGrid_25.ImpostaCella(ColAllNome, 2, "due.pdf");
  // Queues the path that the save dialog will return, so it must be added before the export asks
  // for it.
  porta().fileScelti.push_back(Percorso("uno.txt"));
  EXPECT_TRUE(EsportaAllegato(d, 1, Percorso("f.xml"), Percorso("")));
  QByteArray letto;
  ASSERT_TRUE(platform::LeggiFileIntero(Percorso("uno.txt"), letto));
  EXPECT_EQ(letto, "xyz");

  porta().fileScelti.push_back(Percorso("due.pdf"));
  // Row 2 is in the grid but the XML holds one attachment. The export must return false with one
  // message and leave no empty file at the chosen path.
  EXPECT_FALSE(EsportaAllegato(d, 2, Percorso("f.xml"), Percorso("")));
  EXPECT_FALSE(QFile::exists(Percorso("due.pdf")));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains("Allegato non presente nel file xml"));
}

}  // namespace
}  // namespace qo
