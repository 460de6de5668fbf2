// The map page of customers and suppliers: the parties grouped by town, placed with the two
// coordinate files of the help folder, the page written in the temporary folder and opened.
// The page is read back line by line as its description gives it; expected markers are worked
// out by hand from the fixtures below.

#include "document_summaries/registry_map.h"
#include "document_summaries/document_summaries.h"
#include "documents/summary/summary_registries.h"
#include "documents/test_registries.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "platform/external_programs.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/windows/search_window.h"
#include "support/test_environment.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace qo {
namespace {

class MappaAnagrafiche : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(NomeFileCoordinate(false)).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(NomeFileMappa()).absolutePath()));
    // Lines in ascending character-code order of their keys.
    Scrivi(NomeFileCoordinate(false), {"BOLOGNA|44.4949|11.3426", "MILANO|45.4642|9.19",
                                       "ROMA|41.9028|12.4964", "TORINO|45.0703|7.6869"});
    Scrivi(NomeFileCoordinate(true),
           {"00100|41.90|12.49", "20100|45.46|9.19", "50100|43.7696|11.2558"});
    platform::ImpostaApriConProgrammaAssociato([this](const QUrl& u) {
      aperti_ << u.toLocalFile();
      return true;
    });
  }
  void TearDown() override {
    platform::ImpostaApriConProgrammaAssociato(nullptr);
    AmbienteTest::TearDown();
  }
  static void Scrivi(const QString& file, const QStringList& righe) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  }
  static QStringList Pagina() {
    QFile f(NomeFileMappa());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  }
  // The markers of the page: longitude, latitude and popup text of each.
  static QStringList Marcatori() {
    static const QRegularExpression marcatore(QStringLiteral(
        R"re(^     L\.marker\(\{ lon: ([^,]*), lat: ([^ ]*) \}\)\.bindPopup\("(.*)"\)\.addTo\(map\)\.openPopup\(\);$)re"));
    QStringList m;
    for (const QString& riga : Pagina()) {
      const QRegularExpressionMatch r = marcatore.match(riga);
      if (r.hasMatch()) m << r.captured(1) + u'|' + r.captured(2) + u'|' + r.captured(3);
    }
    return m;
  }
  // The summary's list: row 0 titles, then town and postal code of each row.
  static QList<QStringList> Elenco(std::initializer_list<std::pair<const char*, const char*>> r) {
    QList<QStringList> e{{QStringLiteral("Città"), QStringLiteral("CAP")}};
    for (const auto& [citta, cap] : r)
      e << QStringList{QString::fromUtf8(citta), QString::fromUtf8(cap)};
    return e;
  }

  test::RegistroProva clienti_{AClienti7, {{1, 30}, {4, 20}, {6, 5}}};
  QStringList aperti_;
};

TEST_F(MappaAnagrafiche, DalRiepilogoUnPuntoPerCittaConIlNumeroDelleParti) {
  CreaMappaAnagrafiche(
      &clienti_.a, true,
      Elenco({{"MILANO", "20121"}, {"ROMA", "00184"}, {"MILANO", "20100"}, {"", "99999"}}));
  ASSERT_EQ(aperti_, QStringList{NomeFileMappa()});
  const QStringList pagina = Pagina();
  ASSERT_GT(pagina.size(), 10);
  EXPECT_EQ(pagina[1], "<!DOCTYPE html>");
  EXPECT_EQ(pagina[5], "<meta charset=\"utf-8\" />");
  EXPECT_TRUE(
      pagina.contains("     var map = L.map('map').setView({ lon: 9.19, lat: 45.4642 }, 6);"));
  EXPECT_TRUE(pagina.contains("     L.control.scale().addTo(map);"));
  EXPECT_EQ(pagina.mid(pagina.size() - 4, 3), QStringList({" </script>", "</body>", "</html>"}));
  // The first postal code of a town stays with it.
  EXPECT_EQ(Marcatori(), QStringList({"9.19|45.4642|<b>MILANO (20121)</b><br />N. 2",
                                      "12.4964|41.9028|<b>ROMA (00184)</b><br />N. 1"}));
  // The script library is referred to where it lies: the help folder.
  const QString css = pagina.filter("leaflet.css").value(0).section(u'"', 3, 3);
  EXPECT_EQ(QFileInfo(QFileInfo(NomeFileMappa()).absolutePath() + u'/' + css).absoluteFilePath(),
            QFileInfo(PercorsoHelp(QStringLiteral("leaflet/leaflet.css"))).absoluteFilePath());
}

TEST_F(MappaAnagrafiche, IlCapSostituisceLaCittaMancanteEIlConfrontoEsatto) {
  CreaMappaAnagrafiche(&clienti_.a, true,
                       Elenco({{"TORINO", "10100"},
                               {"FIRENZE", "50100"},    // not a town of the file: by postal code
                               {"Bologna", "40100"},    // lower case: not found, no postal code
                               {"NAPOLI", "80100"}}));  // found nowhere
  EXPECT_EQ(Marcatori(), QStringList({"7.6869|45.0703|<b>TORINO (10100)</b><br />N. 1",
                                      "11.2558|43.7696|<b>FIRENZE (50100)</b><br />N. 1"}));
}

TEST_F(MappaAnagrafiche, SenzaCoordinateDelPrimoPuntoNessunaPagina) {
  Scrivi(NomeFileMappa(), {"vecchia"});
  CreaMappaAnagrafiche(&clienti_.a, true, Elenco({{"NAPOLI", "80100"}, {"ROMA", "00100"}}));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("Mancano le coordinate del primo punto"))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_FALSE(QFile::exists(NomeFileMappa()));
  EXPECT_TRUE(aperti_.isEmpty());
}

// Towns and postal codes come from the registries and the summary: written into the page's
// script they are escaped; coordinates that are not plain numbers never reach the script.
TEST_F(MappaAnagrafiche, TestiEscapatiECoordinateSoloNumeriche) {
  Scrivi(NomeFileCoordinate(false), {"A\"B</script><script>alert(1)</script>|45.1|9.1",
                                     "BARI|1);alert(1|2", "COMO|45.8|9.08"});
  CreaMappaAnagrafiche(&clienti_.a, true,
                       Elenco({{"A\"B</script><script>alert(1)</script>", "1'2&"},
                               {"BARI", "70100"},
                               {"COMO", "22100"}}));
  const QStringList m = Marcatori();
  ASSERT_EQ(m.size(), 2) << m.join('\n').toStdString();
  EXPECT_EQ(m[0],
            "9.1|45.1|<b>A&quot;B&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt; "
            "(1&#39;2&amp;)</b><br />N. 1");
  EXPECT_EQ(m[1], "9.08|45.8|<b>COMO (22100)</b><br />N. 1");
  EXPECT_FALSE(Pagina().join('\n').contains("1);alert(1"));

  // A first point whose coordinates are not numbers gets no page.
  CreaMappaAnagrafiche(&clienti_.a, true, Elenco({{"BARI", "70100"}, {"COMO", "22100"}}));
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains("Mancano le coordinate del primo punto"))
      << porta().testiMostrati().join('\n').toStdString();
  EXPECT_FALSE(QFile::exists(NomeFileMappa()));
}

// From the customers' registry: the parties chosen in the search window, their towns
// upper-cased, those without a town left out.
TEST_F(MappaAnagrafiche, DallArchivioLeAnagraficheScelte) {
  test::CreaRegistriRiepilogo();
  ASSERT_TRUE(ApriArchivio(ArchivioClienti, true, false));
  const char* const parti[][3] = {{"Alfa", "milano ", "20121"},
                                  {"Beta", "Roma", "00184"},
                                  {"Gamma", "Milano", "20100"},
                                  {"Delta", "", "10100"},
                                  {"Epsilon", "Torino", "10100"}};
  std::int32_t codice = 0;
  for (const auto& p : parti) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    ScriviCampoNum(testo, QString::fromLatin1(p[0]), ArchivioClienti, 1);
    ScriviCampoNum(testo, QString::fromLatin1(p[1]), ArchivioClienti, 4);
    ScriviCampoNum(testo, QString::fromLatin1(p[2]), ArchivioClienti, 6);
    ++codice;
    ASSERT_GE(AppendAnagrafica(ArchivioClienti, testo.s, codice, false), 0);
  }
  ChiudiArchivio(ArchivioClienti);
  ASSERT_FALSE(RicaricaArchiviVariati(AArtCliFor7, true, true));
  QString titolo;
  porta().gestori[QStringLiteral("FormRicer")] = [&titolo](QDialog& d) {
    titolo = d.windowTitle();
    int i = 0;
    // The first four: Epsilon stays out.
    for (ELEM* e = ArchivioClienti->PE; e != nullptr; e = e->Psucc) e->ValidoSel = i++ < 4;
    SceltaConfermata = true;
    d.accept();
  };
  CreaMappaAnagrafiche(ArchivioClienti, false);
  EXPECT_TRUE(titolo.contains(QStringLiteral(" da analizzare"))) << titolo.toStdString();
  EXPECT_EQ(Marcatori(), QStringList({"9.19|45.4642|<b>MILANO (20121)</b><br />N. 2",
                                      "12.4964|41.9028|<b>ROMA (00184)</b><br />N. 1"}))
      << porta().testiMostrati().join('\n').toStdString();
  test::LiberaRegistriRiepilogo();
}

// From a registry without a town or postal code field nothing can be placed; with no registry
// nothing happens.
TEST_F(MappaAnagrafiche, DallArchivioSenzaCittaNeCapSiDice) {
  test::RegistroProva senza{AClienti7, {{1, 30}}};
  senza.Aggiungi({{1, "Alfa"}});
  CreaMappaAnagrafiche(&senza.a, false);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      "Non esiste un campo Città o CAP nell'archivio per individuare la posizione sulla mappa"));
  CreaMappaAnagrafiche(nullptr, false);
}

}  // namespace
}  // namespace qo
