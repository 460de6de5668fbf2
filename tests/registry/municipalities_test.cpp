// Provinces and regions, the municipalities tables (their records, the shipped ANPR table, the
// lookup and the list window) and the save of an edited table.

#include "registry/places/municipalities.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "registry/places/municipalities_window.h"
#include "registry/places/provinces.h"
#include "support/full_disk.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

namespace qo {
namespace {

TEST(ProvinceRegioni, RegioneDiOgniSigla) {
  const struct {
    const char* sigla;
    const char* regione;
  } casi[] = {
      {"RM", "LAZIO"},
      {"mi", "LOMBARDIA"},
      {"BZ", "TRENTINO ALTO ADIGE"},
      {"TN", "TRENTINO ALTO ADIGE"},
      {"AO", "VALLE D'AOSTA"},
      {"FC", "EMILIA ROMAGNA"},
      {"FE", "EMILIA ROMAGNA"},
      {"FO", "EMILIA ROMAGNA"},
      {"EN", "SICILIA"},
      {"KR", "CALABRIA"},
      {"PS", "MARCHE"},
      {"CI", "SARDEGNA"},
      {"OG", "SARDEGNA"},
      {"VS", "SARDEGNA"},
      {"EE", "STATO ESTERO"},
      {"st", "STATO ESTERO"},
      {"EE ", "EMILIA ROMAGNA"},
      {"EC", "EMILIA ROMAGNA"},
      {"TORINO", "PIEMONTE"},
      {"", ""},
      {"R", ""},
      {"R1", ""},
      {"SU", ""},
      {"ZZ", ""},
      {"ÀA", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.sigla);
    EXPECT_EQ(RegioneProvincia(QString::fromUtf8(c.sigla)), QString::fromUtf8(c.regione));
  }
}

TEST(ComuniChiavi, NomiNormalizzatiEChiavi) {
  EXPECT_EQ(NormalizzaComune(QStringLiteral("  Cantù ")), QStringLiteral("CANTU'"));
  EXPECT_EQ(NormalizzaComune(QStringLiteral("Forlì")), QStringLiteral("FORLI"));
  EXPECT_EQ(ChiaveComune(QStringLiteral("CA' DI DAVID+2")), QStringLiteral("CADIDAVID+2"));
  // A final accented vowel and its plain form with an apostrophe share one key.
  EXPECT_EQ(ChiaveOrdinamentoComune(QStringLiteral("cantù")),
            ChiaveOrdinamentoComune(QStringLiteral("CANTU'")));
}

// The record of a 56-byte table laid out byte by byte.
TEST(ComuniRecord, RecordDelleTabelleAByte) {
  RigaComune r{QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("H501"), 'N'};
  QByteArray atteso(56, '\0');
  atteso[0] = 7;  // NumRiga 7, little-endian
  atteso[4] = 'N';
  atteso[5] = 50;
  const QByteArray testo = QByteArray("ROMA").leftJustified(40, ' ') + "RM" + "H501 " + "N" + "  ";
  atteso.replace(6, 50, testo);
  EXPECT_EQ(ComponiRecordCap(false, 7, r), atteso);
  int numero = 0;
  RigaComune letta;
  ASSERT_TRUE(ScomponiRecordCap(false, atteso, numero, letta));
  EXPECT_EQ(numero, 7);
  EXPECT_EQ(letta.citta, QStringLiteral("ROMA"));
  EXPECT_EQ(letta.provincia, QStringLiteral("RM"));
  EXPECT_EQ(letta.codice, QStringLiteral("H501"));
  // The 106-byte form: name width 90, capacity 100.
  const QByteArray lungo = ComponiRecordCap(
      true, 1, {QStringLiteral("SAN+DONATO"), QStringLiteral("MI"), QStringLiteral("20097"), 'A'});
  ASSERT_EQ(lungo.size(), 106);
  EXPECT_EQ(lungo[4], 'A');
  EXPECT_EQ(static_cast<unsigned char>(lungo[5]), 100);
  EXPECT_EQ(lungo.mid(6 + 90, 8), QByteArray("MI20097N"));
  ASSERT_TRUE(ScomponiRecordCap(true, lungo, numero, letta));
  EXPECT_EQ(letta.citta, QStringLiteral("SAN DONATO"));
  EXPECT_FALSE(ScomponiRecordCap(true, atteso, numero, letta));
}

class ComuniTest : public test::AmbienteTest {
 protected:
  static QString File(const QString& nome) { return PercorsoFileAltri(nome); }
  // A tax-code table of the rows (sorted and saved as the program saves them).
  static void ScriviTabella(const QString& nome, bool formato2021,
                            const std::vector<RigaComune>& righe) {
    QString errore;
    ASSERT_TRUE(SalvaTabellaComuni(File(nome), formato2021, righe, errore)) << errore.toStdString();
  }
  void ScegliNellaLista(int riga) {
    porta().gestori[QStringLiteral("FormAggCap")] = [this, riga](QDialog& d) {
      auto& f = static_cast<TFormAggCap&>(d);
      ++finestreMostrate_;
      f.StringGrid1->setCurrentCell(riga, 1);
      test::Clicca(f, QStringLiteral("Button_Ok"));
    };
  }
  int finestreMostrate_ = 0;
};

// The table the program ships is written at the first lookup, and towns resolve in it.
TEST_F(ComuniTest, LaTabellaDistribuitaRisolveIComuni) {
  ASSERT_FALSE(platform::EsisteFile(File(FileCodiciFiscali)));
  ASSERT_TRUE(CercaComune(QStringLiteral("Roma"), false, false));
  EXPECT_TRUE(platform::EsisteFile(File(FileCodiciFiscali)));
  EXPECT_EQ(ComuneTrovato, QStringLiteral("ROMA"));
  EXPECT_EQ(CapTrovato, QStringLiteral("H501"));
  EXPECT_EQ(ProvinciaTrovata, QStringLiteral("RM"));
  EXPECT_EQ(RegioneTrovata, QStringLiteral("LAZIO"));
  // An accented final vowel typed as the letter alone.
  ASSERT_TRUE(CercaComune(QStringLiteral("cantù"), false, false));
  EXPECT_EQ(ComuneTrovato, QStringLiteral("CANTU'"));
  EXPECT_EQ(CapTrovato, QStringLiteral("B639"));
  // The first of two names joined by "-".
  ASSERT_TRUE(CercaComune(QStringLiteral("Bellaria"), false, false));
  EXPECT_EQ(ComuneTrovato, QStringLiteral("BELLARIA"));
  EXPECT_EQ(ProvinciaTrovata, QStringLiteral("RN"));
  // A ceased municipality keeps its code for those born there.
  ASSERT_TRUE(CercaComune(QStringLiteral("Abbadia Alpina"), false, false));
  EXPECT_EQ(CapTrovato, QStringLiteral("A003"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

// The postal-code table the program ships has no postal codes: the lookup still gives province
// and region, and says once that the code must be entered by hand.
TEST_F(ComuniTest, LaTabellaDeiCapDistribuitaNonHaCodiciELoDice) {
  ASSERT_TRUE(CercaComune(QStringLiteral("Torino"), true, false));
  EXPECT_TRUE(platform::EsisteFile(File(FileCap2021)));
  EXPECT_EQ(ProvinciaTrovata, QStringLiteral("TO"));
  EXPECT_EQ(RegioneTrovata, QStringLiteral("PIEMONTE"));
  EXPECT_TRUE(CapTrovato.isEmpty());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non contiene il CAP di TORINO")));
  ASSERT_TRUE(CercaComune(QStringLiteral("Milano"), true, false));
  EXPECT_EQ(porta().messaggi.size(), 1u);
  // Ceased municipalities are not in the postal-code table.
  EXPECT_FALSE(CercaComuneInFile(QStringLiteral("Abbadia Alpina"), false));
}

// A name two municipalities share is never resolved directly: the list opens near it.
TEST_F(ComuniTest, UnNomeCondivisoApreLaListaVicinoAlNome) {
  int rigaPrima = -1;
  porta().gestori[QStringLiteral("FormAggCap")] = [&](QDialog& d) {
    auto& f = static_cast<TFormAggCap&>(d);
    rigaPrima = f.StringGrid1->currentRow();
    EXPECT_EQ(f.StringGrid1->Cella(1, rigaPrima), QStringLiteral("CASTRO"));
    EXPECT_EQ(f.StringGrid1->Cella(1, rigaPrima + 1), QStringLiteral("CASTRO"));
    f.StringGrid1->setCurrentCell(rigaPrima + 1, 1);
    test::Clicca(f, QStringLiteral("Button_Ok"));
  };
  ASSERT_TRUE(CercaComune(QStringLiteral("Castro"), false, false));
  EXPECT_GT(rigaPrima, 0);
  EXPECT_EQ(ComuneTrovato, QStringLiteral("CASTRO"));
  EXPECT_FALSE(CapTrovato.isEmpty());
  // Closing the list without a choice resolves nothing.
  porta().gestori[QStringLiteral("FormAggCap")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("Button_Chiudi"));
  };
  EXPECT_FALSE(CercaComune(QStringLiteral("Castro"), false, false));
  // With the force flag the list opens for a unique name too; a blank town opens nothing.
  ScegliNellaLista(1);
  ASSERT_TRUE(CercaComune(QStringLiteral("Roma"), false, true));
  EXPECT_EQ(finestreMostrate_, 1);
  EXPECT_FALSE(CercaComune(QStringLiteral("   "), false, true));
  EXPECT_EQ(finestreMostrate_, 1);
}

// Every row of a saved table is found again: the table is sorted by the key the lookup
// searches with, not by the names as texts ("CA' DI DAVID" sorts after "CABIATE" by key).
TEST_F(ComuniTest, OgniRigaSalvataSiRitrova) {
  const std::vector<RigaComune> righe = {
      {QStringLiteral("CA' DI DAVID"), QStringLiteral("VR"), QStringLiteral("Z001"), 'N'},
      {QStringLiteral("CABIATE"), QStringLiteral("CO"), QStringLiteral("Z002"), 'N'},
      {QStringLiteral("CA D'ANDREA"), QStringLiteral("CR"), QStringLiteral("Z003"), 'N'},
      {QStringLiteral("CADEGLIANO-VICONAGO"), QStringLiteral("VA"), QStringLiteral("Z004"), 'N'},
      {QStringLiteral("CA'+ROSSA"), QStringLiteral("PR"), QStringLiteral("Z005"), 'N'},
      {QStringLiteral("CACCAMO"), QStringLiteral("PA"), QStringLiteral("Z006"), 'N'},
      {QStringLiteral("CA MAGRE"), QStringLiteral("VI"), QStringLiteral("Z007"), 'N'},
  };
  ScriviTabella(FileCodiciFiscali, false, righe);
  CercaCapOk = false;
  for (const RigaComune& r : righe) {
    SCOPED_TRACE(r.citta.toStdString());
    ASSERT_TRUE(CercaComuneInFile(r.citta, false) || CercaComuneInFile(r.citta, true));
    EXPECT_EQ(CapTrovato, r.codice);
  }
  ASSERT_TRUE(CercaComuneInFile(QStringLiteral("Cadegliano"), true));
  EXPECT_EQ(ComuneTrovato, QStringLiteral("CADEGLIANO"));
}

// An edited list is saved through a new file that replaces the old one; a copy of the old table
// stays under "Bak"; when the new file cannot be written the table stays as it was and the
// person is told.
TEST_F(ComuniTest, IlSalvataggioNonPerdeLaTabella) {
  ScriviTabella(FileCodiciFiscali, false,
                {{QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("H501"), 'N'},
                 {QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("F205"), 'N'}});
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(File(FileCodiciFiscali), prima));
  CercaCapOk = false;
  TFormAggCap f;
  f.CaricaTabellaCap();
  EXPECT_EQ(f.StringGrid1->rowCount(), 2 + 31);
  f.CheckBox1->setChecked(true);
  EXPECT_TRUE(f.Button_SavAll->isVisibleTo(&f));
  f.StringGrid1->ImpostaCella(1, 3, QStringLiteral("ancona"));
  f.StringGrid1->ImpostaCella(2, 3, QStringLiteral("an"));
  f.StringGrid1->ImpostaCella(3, 3, QStringLiteral("A271"));
  {
    test::DiscoPieno pieno(100);
    EXPECT_FALSE(f.SalvaTabellaCap());
  }
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(File(FileCodiciFiscali), dopo));
  EXPECT_EQ(dopo, prima);
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi.back().testo.startsWith(QStringLiteral("Errore")));
  ASSERT_TRUE(CercaComuneInFile(QStringLiteral("Milano"), false));

  porta().messaggi.clear();
  ASSERT_TRUE(f.SalvaTabellaCap());
  EXPECT_EQ(porta().testiMostrati().last(), QStringLiteral("Salvataggio CAP effettuato"));
  ASSERT_TRUE(platform::LeggiFileIntero(File(QStringLiteral("Capcf02.Bak")), dopo));
  EXPECT_EQ(dopo, prima);
  // The grid shows the table as stored: sorted, the new town upper-cased.
  EXPECT_EQ(f.StringGrid1->Cella(1, 1), QStringLiteral("ANCONA"));
  EXPECT_EQ(f.StringGrid1->Cella(4, 1), QStringLiteral("MARCHE"));
  ASSERT_TRUE(CercaComuneInFile(QStringLiteral("Ancona"), false));
  EXPECT_EQ(CapTrovato, QStringLiteral("A271"));
  ASSERT_TRUE(CercaComuneInFile(QStringLiteral("Roma"), false));
}

// A table whose last record was cut short: the whole records are used and the person is told
// once; nothing breaks.
TEST_F(ComuniTest, UnaTabellaTroncataSiUsaELoDice) {
  ScriviTabella(FileCodiciFiscali, false,
                {{QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("H501"), 'N'},
                 {QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("F205"), 'N'}});
  ASSERT_TRUE(platform::AccodaAFile(File(FileCodiciFiscali), QByteArray(20, 'x')));
  ASSERT_TRUE(CercaComune(QStringLiteral("Roma"), false, false));
  ASSERT_TRUE(CercaComune(QStringLiteral("Milano"), false, false));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("incompleta")));
  // An empty table resolves nothing: the list opens with its free rows only.
  ASSERT_TRUE(QFile::resize(File(FileCodiciFiscali), 0));
  porta().gestori[QStringLiteral("FormAggCap")] = [](QDialog& d) { d.reject(); };
  EXPECT_FALSE(CercaComune(QStringLiteral("Roma"), false, false));
}

// With "Cap2021.cap" missing, lookups read the older tables of 56-byte records.
TEST_F(ComuniTest, SenzaCap2021SiUsanoLeTabellePrecedenti) {
  ScriviTabella(QStringLiteral("Cap2014.cap"), false,
                {{QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("00100"), 'N'}});
  ASSERT_TRUE(CercaComune(QStringLiteral("Roma"), true, false));
  EXPECT_FALSE(FormatoCap2021Ok);
  EXPECT_EQ(LarghezzaNomeCap, 40);
  EXPECT_EQ(CapTrovato, QStringLiteral("00100"));
  EXPECT_FALSE(platform::EsisteFile(File(FileCap2021)));
}

// A record marked "A" is found by the lookup but not shown in the list.
TEST_F(ComuniTest, UnRecordNascostoSiTrovaMaNonSiVede) {
  ScriviTabella(FileCap2021, true,
                {{QStringLiteral("ROMA"), QStringLiteral("RM"), QStringLiteral("00100"), 'A'},
                 {QStringLiteral("MILANO"), QStringLiteral("MI"), QStringLiteral("20100"), 'N'}});
  ASSERT_TRUE(CercaComune(QStringLiteral("Roma"), true, false));
  EXPECT_EQ(CapTrovato, QStringLiteral("00100"));
  CercaCapOk = true;
  TFormAggCap f;
  f.CaricaTabellaCap();
  EXPECT_EQ(f.StringGrid1->Cella(1, 1), QStringLiteral("MILANO"));
  EXPECT_TRUE(f.StringGrid1->Cella(1, 2).isEmpty());
  EXPECT_TRUE(f.Label_Cap->text().isEmpty());
}

// The shipped table against the ANPR archive it comes from: every municipality in being whose
// name is unique resolves to its cadastral code and province.
TEST_F(ComuniTest, LaTabellaDistribuitaCorrispondeAllArchivioAnpr) {
  QO_SALTA_SENZA_ORACOLI();
  QFile f(test::PercorsoOracolo(QStringLiteral("comuni/ANPR_archivio_comuni.csv")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QTextStream in(&f);
  const QStringList intestazione = in.readLine().remove(QChar(0xFEFF)).remove(u'"').split(u',');
  const qsizetype colNome = intestazione.indexOf(QStringLiteral("DENOMTRASLITTERATA"));
  const qsizetype colCodice = intestazione.indexOf(QStringLiteral("CODCATASTALE"));
  const qsizetype colStato = intestazione.indexOf(QStringLiteral("STATO"));
  const qsizetype colProv = intestazione.indexOf(QStringLiteral("SIGLAPROVINCIA"));
  ASSERT_GE(std::min({colNome, colCodice, colStato, colProv}), 0);
  std::map<QString, std::vector<std::pair<QString, QString>>> attivi;
  while (!in.atEnd()) {
    const QStringList campi = in.readLine().remove(u'"').split(u',');
    if (campi.size() <= colProv || campi[colStato] != QLatin1String("A")) continue;
    attivi[ChiaveOrdinamentoComune(campi[colNome])].push_back({campi[colCodice], campi[colProv]});
  }
  ASSERT_GT(attivi.size(), 7800u);
  ASSERT_TRUE(PreparaTabellaComuni(false));
  CercaCapOk = false;
  int verificati = 0;
  for (const auto& [chiave, comuni] : attivi) {
    if (comuni.size() != 1) continue;
    SCOPED_TRACE(chiave.toStdString());
    if (!CercaComuneInFile(chiave, false)) {
      // A name a ceased municipality shares is ambiguous: the list decides.
      continue;
    }
    EXPECT_EQ(CapTrovato, comuni[0].first);
    EXPECT_EQ(ProvinciaTrovata, comuni[0].second);
    ++verificati;
  }
  EXPECT_GT(verificati, 7500);
}

// A postal-code table of the user's own, with the postal codes of comuni.json: lookups give
// them (the shipped table cannot, having no licensed source for them).
TEST_F(ComuniTest, UnaTabellaDeiCapDellUtenteDaIlCap) {
  QO_SALTA_SENZA_ORACOLI();
  QFile f(test::PercorsoOracolo(QStringLiteral("comuni/comuni.json")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QJsonArray comuni = QJsonDocument::fromJson(f.readAll()).array();
  std::vector<RigaComune> righe;
  std::map<QString, QString> attesi;
  for (const QJsonValue& v : comuni) {
    const QJsonObject c = v.toObject();
    const QJsonArray cap = c.value(QStringLiteral("cap")).toArray();
    if (cap.size() != 1) continue;
    const QString nome = NormalizzaComune(c.value(QStringLiteral("nome")).toString());
    righe.push_back({nome, c.value(QStringLiteral("sigla")).toString(), cap[0].toString(), 'N'});
    attesi[nome] = cap[0].toString();
    if (righe.size() == 300) break;
  }
  ScriviTabella(FileCap2021, true, righe);
  int trovati = 0;
  for (const auto& [nome, cap] : attesi) {
    if (!CercaComune(nome, true, false)) continue;
    EXPECT_EQ(CapTrovato, cap) << nome.toStdString();
    ++trovati;
  }
  EXPECT_GT(trovati, 250);
}

}  // namespace
}  // namespace qo
