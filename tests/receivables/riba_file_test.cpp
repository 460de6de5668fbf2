/*
 * Checks the fixed-width file of Ri.Ba. receipts made for a bank: records of 120 characters plus
 * CR LF, one opening IB, seven per receipt and one closing EF. Each file test starts from the same
 * one-receipt tables and parameters, changes a few cells and composes. ComponiFileRiBa returns the
 * bytes and a list of errors, and Record cuts the bytes back into lines so that fields can be read
 * by position. CreaFileRiBa adds the disk and the messages shown to the person, which the tests
 * read through porta(). Two tests compare with a layout table and a sample kept among the oracles;
 * the others rest on figures worked out by hand.
 */
#include "receivables/riba_file.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace qo {
namespace {

// One field of the published CBI layout (../shared/oracles/riba/riba_cbi_layout.tsv).
struct CampoCbi {
  // Key under which CampiRecord returns the field's text, so names must differ within one record
  // type.
  QString nome;
  int inizio = 0;  // 1-based
  int lunghezza = 0;
  QString tipo;  // numeric, string, constant
  // Text expected in a constant field, compared at full width; empty when the row has no sixth
  // column.
  QString fisso;
};

// Reads the tab-separated layout into lists of fields keyed by the two-letter record code. The
// columns are code, name, start, length, type and an optional fixed text; row 0 is skipped as the
// heading.
std::map<QString, std::vector<CampoCbi>> LeggiTracciatoCbi() {
  std::map<QString, std::vector<CampoCbi>> tracciato;
  QFile f(test::PercorsoOracolo(QStringLiteral("riba/riba_cbi_layout.tsv")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> righe = f.readAll().split('\n');
  for (int i = 1; i < righe.size(); ++i) {
    // trimmed() drops a final CR and also a final tab, so a row whose last column is empty splits
    // into five cells. That is why the sixth is read only when present.
    const QList<QByteArray> c = righe.at(i).trimmed().split('\t');
    // Skips incomplete rows, among them the empty piece that split() leaves after the last
    // newline.
    if (c.size() < 5) continue;
    tracciato[QString::fromLatin1(c.at(0))].push_back(
        {QString::fromLatin1(c.at(1)), c.at(2).toInt(), c.at(3).toInt(),
         QString::fromLatin1(c.at(4)), c.size() > 5 ? QString::fromLatin1(c.at(5)) : QString()});
  }
  // An EXPECT does not stop the function: a missing layout still comes back as an empty map, and
  // the callers' own asserts on the record code end the test.
  EXPECT_FALSE(tracciato.empty());
  return tracciato;
}

// The records of a bank file, checking that every line is 120 characters plus CR LF.
QStringList Record(const QByteArray& dati) {
  QStringList record;
  // The loop below drops a last piece shorter than 122 bytes, so this check is what reveals it.
  EXPECT_EQ(dati.size() % 122, 0);
  for (qsizetype p = 0; p + 122 <= dati.size(); p += 122) {
    EXPECT_EQ(dati.mid(p + 120, 2), QByteArray("\r\n")) << "record " << p / 122;
    // Latin-1 gives one character per byte, so string indexes stay equal to byte positions in the
    // file.
    record.append(QString::fromLatin1(dati.mid(p, 120)));
    // A CR inside the 120 characters means that a record was written short and its line end came
    // early.
    EXPECT_EQ(dati.mid(p, 120).indexOf('\r'), -1);
  }
  return record;
}

// Position 1 of a record is blank and positions 2-3 hold its type, as in " IB".
QString Codice(const QString& record) {
  return record.mid(1, 2);
}

// The fields of one record cut by the published layout; the positions it does not list
// are returned under "(libere)".
std::map<QString, QString> CampiRecord(const std::map<QString, std::vector<CampoCbi>>& tracciato,
                                       const QString& record) {
  std::map<QString, QString> campi;
  const auto it = tracciato.find(Codice(record));
  // An unlisted code gives an empty map, which the caller must treat as a failure.
  if (it == tracciato.end()) return campi;
  // Starts as the whole record and has the code and each listed field blanked out. What remains is
  // text written where the layout lists nothing, so comparing it catches stray characters too.
  QString libere = record;
  libere[1] = u' ';
  libere[2] = u' ';
  for (const CampoCbi& c : it->second) {
    // The layout counts from 1 and mid() from 0: a field starting at 11 is read from index 10.
    campi[c.nome] = record.mid(c.inizio - 1, c.lunghezza);
    for (int i = 0; i < c.lunghezza; ++i) libere[c.inizio - 1 + i] = u' ';
  }
  campi[QStringLiteral("(libere)")] = libere;
  return campi;
}

// Builds a 96-character description from four slices of 24, the blanks at the end trimmed off. In
// the sample the slices start at 0, 24, 48 and 72, and the empty second one still takes its 24
// places. leftJustified does not cut here, so a slice over 24 characters would shift those after
// it.
QString Descrizione96(std::initializer_list<const char*> fette) {
  QString d;
  for (const char* f : fette) d += QString::fromLatin1(f).leftJustified(24, u' ');
  return d.trimmed();
}

// The creditor and the one receipt of the sample written by an independent program.
TabelleRiBa TabelleCampione() {
  // Gives receipt rows 1 to 3, still empty; a row appended later is therefore row 4.
  TabelleRiBa t = TabelleRiBaVuote(3);
  t.DatiBanca[1] = QStringLiteral("A1B2C");
  t.DatiBanca[2] = QStringLiteral("05428");
  t.DatiBanca[4] = QStringLiteral("1$05428");
  t.DatiBanca[5] = QStringLiteral("05428");
  t.DatiBanca[6] = QStringLiteral("11101");
  // Shorter than the 12 positions of the account in record 14, so the zero filling can be tested.
  t.DatiBanca[7] = QStringLiteral("123456");
  t.DatiBanca[8] = QStringLiteral("A1B2C");
  t.DatiBanca[9] = QStringLiteral("01234567890");
  t.DatiBanca[10] = QStringLiteral("SOCIETA' ALPHA SRL");
  t.DatiBanca[14] = Descrizione96({"SOCIETA' ALPHA SRL", "", "VIALE ROMA 543", "07100 SASSARI SS"});
  const QStringList riga = {QString(),
                            QStringLiteral("30/04/2021"),
                            QStringLiteral("123456"),
                            QStringLiteral("FATTURA N. 123 DEL 01/03/2021"),
                            QStringLiteral("C0001"),
                            QStringLiteral("BETA GAMMA SPA"),
                            QStringLiteral("09876543210"),
                            QStringLiteral("VIA TORINO 38-B"),
                            QStringLiteral("00145"),
                            QStringLiteral("ROMA RM"),
                            QStringLiteral("BANCA DI PROVA"),
                            QStringLiteral("03069"),
                            QStringLiteral("09606"),
                            QString(),
                            QStringLiteral("1")};
  // A value's place in the list is its column number. The amount is whole cents without
  // separators: 123456 stands for 1.234,56.
  for (int c = 0; c < riga.size(); ++c) t.ImpostaCella(c, 1, riga.at(c));
  return t;
}

// Fixes the creation date, which is printed in the file and compared with the due dates: 1 March
// 2021 comes before the sample's 30 April. NomeFile is left unset, because composing needs no
// path; tests that write to disk set it.
ParametriFileRiBa ParametriCampione() {
  ParametriFileRiBa p;
  p.DataCreazione = QDate(2021, 3, 1);
  p.NomeSupporto = QStringLiteral("DISTINTA0001");
  return p;
}

class FileRiBa : public test::AmbienteTest {
 protected:
  // The amount settings are globals, set after the base SetUp so that it cannot overwrite them.
  // The label test expects 1.001.234,56 under these values.
  void SetUp() override {
    AmbienteTest::SetUp();
    CodFormatoImporti = 12;
    SeparatoreMigliaia = 0;
  }
};

// Compares field by field instead of line by line, so that a failure names the field that differs.
TEST_F(FileRiBa, UnaRicevutaUgualeCampoPerCampoAlCampioneIndipendente) {
  QO_SALTA_SENZA_ORACOLI();
  const auto tracciato = LeggiTracciatoCbi();
  QFile campione(test::PercorsoOracolo(QStringLiteral("riba/sample_one_receipt.cbi")));
  ASSERT_TRUE(campione.open(QIODevice::ReadOnly));
  const QStringList attesi = Record(campione.readAll());

  TabelleRiBa t = TabelleCampione();
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  EXPECT_TRUE(f.Errori.isEmpty()) << f.Errori.join(u'\n').toStdString();
  const QStringList scritti = Record(f.Dati);
  // Must be an ASSERT: the loop reads both lists with the same index.
  ASSERT_EQ(scritti.size(), attesi.size());
  for (int i = 0; i < attesi.size(); ++i) {
    SCOPED_TRACE(attesi.at(i).toStdString());
    ASSERT_EQ(Codice(scritti.at(i)), Codice(attesi.at(i)));
    EXPECT_EQ(scritti.at(i).at(0), u' ');
    const auto a = CampiRecord(tracciato, attesi.at(i));
    const auto s = CampiRecord(tracciato, scritti.at(i));
    // Without this an unknown record code would give no fields and the comparison would pass
    // having checked nothing.
    ASSERT_FALSE(a.empty());
    // The map also holds "(libere)", so the unlisted positions are compared with the sample as
    // well. Both records have the same code, hence the same names, and at() finds each one.
    for (const auto& [nome, valore] : a) {
      EXPECT_EQ(s.at(nome).toStdString(), valore.toStdString()) << "campo " << nome.toStdString();
    }
  }
}

// Checks the file against the layout alone, with no sample: constants must match at full width.
// The numeric check leaves out the opening and closing records, IB and EF.
TEST_F(FileRiBa, OgniCostanteDelTracciatoEStaAlSuoPosto) {
  QO_SALTA_SENZA_ORACOLI();
  const auto tracciato = LeggiTracciatoCbi();
  TabelleRiBa t = TabelleCampione();
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  for (const QString& r : Record(f.Dati)) {
    const auto it = tracciato.find(Codice(r));
    // Also keeps the loop below from dereferencing end() when a record type is not in the layout.
    ASSERT_NE(it, tracciato.end()) << r.toStdString();
    for (const CampoCbi& c : it->second) {
      const QString v = r.mid(c.inizio - 1, c.lunghezza);
      if (c.tipo == QLatin1String("constant"))
        EXPECT_EQ(v, c.fisso) << Codice(r).toStdString() << " " << c.nome.toStdString();
      // A numeric field holds digits right-aligned and zero-filled, or is left blank.
      if (c.tipo == QLatin1String("numeric") && Codice(r) != QLatin1String("IB") &&
          Codice(r) != QLatin1String("EF"))
        EXPECT_TRUE(v.trimmed().isEmpty() ||
                    v.count(u'0') + v.count(QRegularExpression(QStringLiteral("[1-9]"))) ==
                        v.size())
            << Codice(r).toStdString() << " " << c.nome.toStdString() << " [" << v.toStdString()
            << "]";
    }
  }
}

// Three receipts and a row emptied between them: the figures worked out by hand.
TEST_F(FileRiBa, RecordProgressiviETotaliDiPiuRicevute) {
  TabelleRiBa t = TabelleCampione();
  // Rows 2, 3 and 4 start as copies of the good row 1, so only the cells changed here can affect
  // the result.
  t.Dettaglio[2] = t.Dettaglio[1];
  t.ImpostaCella(ColImportoRiBa, 2, QString());  // emptied: not counted, not written
  t.Dettaglio[3] = t.Dettaglio[1];
  t.ImpostaCella(ColImportoRiBa, 3, QStringLiteral("5"));
  t.ImpostaCella(ColDataPagRiBa, 3, QStringLiteral("5/6/2021"));
  t.Dettaglio.append(t.Dettaglio[1]);
  // Thirteen nines, the largest amount that fits the 13 digits of the field; 14 digits are refused
  // in a later test.
  t.ImpostaCella(ColImportoRiBa, 4, QStringLiteral("9999999999999"));
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  ASSERT_TRUE(f.Errori.isEmpty()) << f.Errori.join(u'\n').toStdString();
  const QStringList r = Record(f.Dati);
  // Three receipts of seven records plus IB and EF make 23.
  ASSERT_EQ(r.size(), 3 * 7 + 2);
  EXPECT_EQ(Codice(r.first()), QStringLiteral("IB"));
  EXPECT_EQ(Codice(r.last()), QStringLiteral("EF"));
  const QStringList ordine = {"14", "20", "30", "40", "50", "51", "70"};
  for (int n = 0; n < 3; ++n) {
    for (int k = 0; k < 7; ++k) {
      // Index 0 is IB, so receipt n starts at 1 + n * 7: its record 14 is at 1, 8 or 15.
      const QString& rec = r.at(1 + n * 7 + k);
      EXPECT_EQ(Codice(rec), ordine.at(k));
      // The seven records of a receipt carry the same progressive number, zero-filled in positions
      // 4-10.
      EXPECT_EQ(rec.mid(3, 7), QString::number(n + 1).rightJustified(7, u'0'));
    }
  }
  // Composing also writes the numbers back into the table, which is why it is not passed as const.
  // The emptied row gets none and the next one takes 2, leaving no gap.
  EXPECT_EQ(t.Cella(ColProgrRiBa, 2), QString());
  EXPECT_EQ(t.Cella(ColProgrRiBa, 3), QStringLiteral("2"));
  // Dates as ddmmyy, amounts in cents right-aligned in 13 positions.
  EXPECT_EQ(r.at(8).mid(22, 6), QStringLiteral("050621"));
  // Five cents, written in positions 34-46.
  EXPECT_EQ(r.at(8).mid(33, 13), QStringLiteral("0000000000005"));
  EXPECT_EQ(r.at(15).mid(33, 13), QStringLiteral("9999999999999"));
  // 123456 + 5 + 9999999999999 = 10000000123460
  const QString ef = r.last();
  // Receipts counted in EF: the emptied row is left out.
  EXPECT_EQ(ef.mid(45, 7), QStringLiteral("0000003"));
  // The sum has 14 digits, more than a single amount may have, and fits the 15 positions with one
  // leading zero.
  EXPECT_EQ(ef.mid(52, 15), QStringLiteral("010000000123460"));
  EXPECT_EQ(ef.mid(67, 15), QString(15, u'0'));
  // The record count includes IB and EF themselves.
  EXPECT_EQ(ef.mid(82, 7), QStringLiteral("0000023"));
  EXPECT_EQ(ef.mid(13, 6), QStringLiteral("010321"));
}

TEST_F(FileRiBa, TabellaVuotaScriveSoloTestaECoda) {
  TabelleRiBa t = TabelleCampione();
  // An amount of blanks alone counts as empty, so the row is skipped without an error. An amount
  // of "000" is instead refused as zero.
  t.ImpostaCella(ColImportoRiBa, 1, QStringLiteral("  "));
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  EXPECT_TRUE(f.Errori.isEmpty());
  const QStringList r = Record(f.Dati);
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r.at(1).mid(45, 7), QStringLiteral("0000000"));
  EXPECT_EQ(r.at(1).mid(52, 15), QString(15, u'0'));
  // Just IB and EF.
  EXPECT_EQ(r.at(1).mid(82, 7), QStringLiteral("0000002"));
}

TEST_F(FileRiBa, TotaleEtichettaENumerazione) {
  TabelleRiBa t = TabelleCampione();
  // The new row is number 4; rows 2 and 3 are still empty and must not be counted.
  t.Dettaglio.append(t.Dettaglio[1]);
  t.ImpostaCella(ColImportoRiBa, 4, QStringLiteral("100000000"));
  // 123456 + 100000000 = 100123456 cents. The call also numbers the rows, so row 4 becomes receipt
  // 2.
  const TotaliRiBa tot = CalcolaTotaleRiBa(t);
  EXPECT_EQ(tot.Numero, 2);
  EXPECT_EQ(tot.Totale, 100123456);
  EXPECT_EQ(t.Cella(ColProgrRiBa, 4), QStringLiteral("2"));
  EXPECT_EQ(TestoTotaleRiBa(tot), QStringLiteral("Totale 1.001.234,56   su 2 RiBa"));
}

TEST_F(FileRiBa, TestiCampoTagliatiAccentiTraslitteratiContoACifre) {
  TabelleRiBa t = TabelleCampione();
  // 35 characters: 30 in positions 11-40, the last 5 in 41-70.
  t.ImpostaCella(ColDebitoreRiBa, 1,
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").left(35));
  // The curly apostrophe becomes a plain one and À becomes A', two characters for one: the text
  // grows from 19 to 20 and must be fitted to its field after the change.
  t.ImpostaCella(ColIndirizzoRiBa, 1, QStringLiteral("PIAZZA DELL’UNITÀ 1"));
  // Town and province share one cell but are written apart: the name from position 46, the final
  // FC in positions 69-70.
  t.ImpostaCella(ColComuneRiBa, 1, QStringLiteral("Forlì FC"));
  t.DatiBanca[10] = QStringLiteral("CAFFÈ ALPHA");
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  ASSERT_TRUE(f.Errori.isEmpty()) << f.Errori.join(u'\n').toStdString();
  const QStringList r = Record(f.Dati);
  // With IB at index 0, the receipt's records 14, 20, 30, 40, 50, 51 and 70 are at 1 to 7, so
  // index 3 is record 30. The 26 letters and 0123 fill its first 30 positions.
  EXPECT_EQ(r.at(3).mid(10, 30), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
  EXPECT_EQ(r.at(3).mid(40, 30), QStringLiteral("45678").leftJustified(30, u' '));
  EXPECT_EQ(r.at(4).mid(10, 30).trimmed(), QStringLiteral("PIAZZA DELL'UNITA' 1"));
  EXPECT_EQ(r.at(4).mid(45, 23).trimmed(), QStringLiteral("Forli'"));
  EXPECT_EQ(r.at(4).mid(68, 2), QStringLiteral("FC"));
  EXPECT_EQ(r.at(6).mid(20, 20).trimmed(), QStringLiteral("CAFFE' ALPHA"));
  // The creditor's account fills its 12 positions with leading zeros.
  EXPECT_EQ(r.at(1).mid(57, 12), QStringLiteral("000000123456"));
  // Only printable ASCII may remain, which keeps one byte per character and so the fixed
  // positions. CR and LF were already taken off by Record.
  for (const QString& rec : r)
    for (const QChar c : rec) EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 126);
}

TEST_F(FileRiBa, AbiECabDallIbanDelDebitore) {
  TabelleRiBa t = TabelleCampione();
  t.ImpostaCella(ColAbiRiBa, 1, QString());
  t.ImpostaCella(ColCabRiBa, 1, QString());
  // Without its blanks this reads IT, check digits 60, letter X, then ABI 05428, CAB 11101 and the
  // account. With both cells empty, the two codes can come only from here.
  t.ImpostaCella(ColIbanRiBa, 1, QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
  const FileRiBaComposto f = ComponiFileRiBa(t, ParametriCampione());
  ASSERT_TRUE(f.Errori.isEmpty()) << f.Errori.join(u'\n').toStdString();
  const QString r14 = Record(f.Dati).at(1);
  EXPECT_EQ(r14.mid(69, 5), QStringLiteral("05428"));
  EXPECT_EQ(r14.mid(74, 5), QStringLiteral("11101"));
}

// By the IBAN rule the first four characters go to the end, letters become numbers (A = 10 to Z =
// 35) and the remainder by 97 must be 1. IT61 in place of IT60 raises the number by one, so the
// remainder is 2 and it is refused. Lower case and blanks are accepted; the hyphen stands in for a
// digit, so that the length is still 27.
TEST(IbanRiBa, ControlloModulo97) {
  const struct {
    const char* iban;
    bool valido;
  } casi[] = {
      {"IT60X0542811101000000123456", true},
      {"it60 x054 2811 1010 0000 0123 456", true},
      {"GB82WEST12345698765432", true},
      {"DE89370400440532013000", true},
      {"IT61X0542811101000000123456", false},
      {"GB82WEST12345698765433", false},
      {"IT60X05428111010000001234-6", false},
      {"IT", false},
      {"", false},
  };
  for (const auto& c : casi) EXPECT_EQ(IbanValido(QString::fromLatin1(c.iban)), c.valido) << c.iban;
}

// Each bad value is refused with a message naming the receipt and its document, and no file
// is written.
TEST_F(FileRiBa, ValoriErratiNienteFileEMessaggioCheNominaIlDocumento) {
  struct Caso {
    const char* nome;
    // Spoils one aspect of a fresh sample table, so that each case has a single cause.
    std::function<void(TabelleRiBa&)> guasta;
    // End of the expected message. The number in square brackets is the record that holds the
    // refused field.
    const char* messaggio;
  };
  // Amounts must be bare digits in cents: a comma or a point is refused instead of being
  // interpreted, since 1.234 could be read in two ways.
  const std::vector<Caso> casi = {
      {"nota di credito", [](TabelleRiBa& t) { t.ImpostaCella(ColImportoRiBa, 1, "-123456"); },
       "valore negativo (-123456) sul campo importo [14]"},
      {"virgola", [](TabelleRiBa& t) { t.ImpostaCella(ColImportoRiBa, 1, "1234,56"); },
       "(1234,56) sul campo numerico importo [14]"},
      {"punto", [](TabelleRiBa& t) { t.ImpostaCella(ColImportoRiBa, 1, "1.234"); },
       "(1.234) sul campo numerico importo [14]"},
      {"troppo lungo", [](TabelleRiBa& t) { t.ImpostaCella(ColImportoRiBa, 1, "12345678901234"); },
       "valore troppo lungo (12345678901234) per le 13 cifre del campo importo [14]"},
      {"zero", [](TabelleRiBa& t) { t.ImpostaCella(ColImportoRiBa, 1, "000"); }, "importo zero"},
      {"IBAN errato",
       [](TabelleRiBa& t) { t.ImpostaCella(ColIbanRiBa, 1, "IT61X0542811101000000123456"); },
       "IBAN del debitore non valido (IT61X0542811101000000123456)"},
      {"senza banca",
       [](TabelleRiBa& t) {
         // The sample has no IBAN, so emptying both codes leaves nothing to tell the debtor's
         // bank.
         t.ImpostaCella(ColAbiRiBa, 1, "");
         t.ImpostaCella(ColCabRiBa, 1, "");
       },
       "mancano l'IBAN e i codici ABI e CAB della banca del debitore"},
      {"scaduta", [](TabelleRiBa& t) { t.ImpostaCella(ColDataPagRiBa, 1, "28/02/2021"); },
       "la scadenza 28/02/2021 e' anteriore alla data del file 01/03/2021"},
      {"carattere", [](TabelleRiBa& t) { t.ImpostaCella(ColDebitoreRiBa, 1, "BETA € SPA"); },
       "carattere non ammesso in un file per la banca (€) nel campo Descrizione del debitore [30]"},
      {"CAB con lettere", [](TabelleRiBa& t) { t.ImpostaCella(ColCabRiBa, 1, "0960A"); },
       "(0960A) sul campo numerico //CAB Domiciliataria [14]"},
      {"numero ricevuta lungo",
       [](TabelleRiBa& t) { t.ImpostaCella(ColNumRicevutaRiBa, 1, "12345678902401"); },
       "valore troppo lungo (12345678902401) per le 10 cifre del campo numero ricevuta [51]"},
  };
  const QString file = Percorso(QStringLiteral("banca.txt"));
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Messages pile up across cases; clearing them lets the count below speak of this case alone.
    porta().messaggi.clear();
    TabelleRiBa t = TabelleCampione();
    c.guasta(t);
    ParametriFileRiBa p = ParametriCampione();
    p.NomeFile = file;
    EXPECT_FALSE(CreaFileRiBa(t, p));
    // The path is the same for every case, so a file left by one of them would show here.
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    const QString testo = porta().testiMostrati().first();
    EXPECT_TRUE(testo.contains(QStringLiteral("non e' stato creato"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Ri.Ba. n. 1 (FATTURA N. 123 DEL 01/03/2021): ") +
                               QString::fromUtf8(c.messaggio)))
        << testo.toStdString();
  }
}

TEST_F(FileRiBa, CampiObbligatoriVuotiSiEscludonoSoloConLaCasella) {
  TabelleRiBa t = TabelleCampione();
  t.ImpostaCella(ColCodFiscaleRiBa, 1, QString());
  ParametriFileRiBa p = ParametriCampione();
  // Comparing the whole list proves that the empty tax code gives this one error and no other.
  EXPECT_EQ(ComponiFileRiBa(t, p).Errori,
            QStringList{QStringLiteral("Ri.Ba. n. 1 (FATTURA N. 123 DEL 01/03/2021): Codifica "
                                       "fiscale campo obbligatorio [30]")});
  // The same table passes once the option is set, so nothing but the mandatory check was stopping
  // it.
  p.NoObbligatori = true;
  EXPECT_TRUE(ComponiFileRiBa(t, p).Errori.isEmpty());
}

TEST_F(FileRiBa, FileScrittoIntero) {
  TabelleRiBa t = TabelleCampione();
  ParametriFileRiBa p = ParametriCampione();
  // Given without an extension: ".txt" is added when the file is made.
  p.NomeFile = Percorso(QStringLiteral("distinta"));
  ASSERT_TRUE(CreaFileRiBa(t, p));
  QFile f(Percorso(QStringLiteral("distinta.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // One receipt gives IB, seven records and EF: 9 * 122 = 1098 bytes.
  EXPECT_EQ(f.size(), 9 * 122);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Creazione file per la Banca terminata")});
}

// On a full disk the file for the bank is not made: the person is told, no cut file is left, and
// a file of the same name made before stays as it was, byte for byte.
TEST_F(FileRiBa, DiscoPienoNessunFileTagliatoEIlPrecedenteResta) {
  TabelleRiBa t = TabelleCampione();
  ParametriFileRiBa p = ParametriCampione();
  p.NomeFile = Percorso(QStringLiteral("distinta.txt"));
  for (const bool precedente : {false, true}) {
    SCOPED_TRACE(precedente ? "con un file precedente" : "senza file");
    // Each round starts without the file, whatever the round before left there.
    QFile::remove(p.NomeFile);
    const QByteArray vecchio("file precedente\r\n");
    if (precedente) {
      // The inner scope closes the file, and so flushes its bytes, before CreaFileRiBa works on
      // the same path.
      QFile f(p.NomeFile);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(vecchio);
    }
    porta().messaggi.clear();
    // The same error shown again at once is not repeated: each case its own.
    UltimoErrore.clear();
    {
      // The 500 is below the 1098 bytes that the one-receipt file takes. The block ends the
      // object's life before the checks that follow.
      test::DiscoPieno disco(500);
      EXPECT_FALSE(CreaFileRiBa(t, p));
    }
    ASSERT_EQ(porta().testiMostrati().size(), 1);
    EXPECT_TRUE(porta().testiMostrati().first().startsWith(
        QStringLiteral("Errore: impossibile creare il file per la Banca ")))
        << porta().testiMostrati().first().toStdString();
    QFile f(p.NomeFile);
    if (precedente) {
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), vecchio);
    } else {
      EXPECT_FALSE(f.exists());
    }
    // Hidden files are listed too, so a temporary file left beside the real one would be found.
    EXPECT_EQ(QDir(Percorso(QString()))
                  .entryList({QStringLiteral("distinta*")}, QDir::Files | QDir::Hidden),
              precedente ? QStringList{QStringLiteral("distinta.txt")} : QStringList{});
  }
}

TEST_F(FileRiBa, FileNonCreabileSiDice) {
  TabelleRiBa t = TabelleCampione();
  ParametriFileRiBa p = ParametriCampione();
  // The parent folders do not exist: creation fails with the same message as on a full disk.
  p.NomeFile = Percorso(QStringLiteral("manca/cartella/distinta.txt"));
  EXPECT_FALSE(CreaFileRiBa(t, p));
  ASSERT_EQ(porta().testiMostrati().size(), 1);
  EXPECT_TRUE(porta().testiMostrati().first().startsWith(
      QStringLiteral("Errore: impossibile creare il file per la Banca ")));
}

}  // namespace
}  // namespace qo
