/*
 * Checks how the program looks for its own updates: reading the published list, comparing its date
 * with the installed one, asking the person, and planning the next automatic check. The list is
 * first read from lines in memory; then ControllaAggiornamenti fetches it over HTTP from a small
 * local server started by the test. ControlloAggiornamentiTest fixes the clock and the settings. A
 * handler set in porta() before each call that opens the window presses its buttons. Argument 0 is
 * a check asked for by hand and 1 the automatic one.
 */
#include "admin/program_updates.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "support/file_helpers.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>

namespace qo {
namespace {

// A web server on the loopback address serving the files of a folder (Python's http.server).
class ServerListaProva {
 public:
  // Port 0 lets the system pick a free port, so runs side by side do not collide. The script
  // prints the chosen port and flushes it at once; without the flush the line could stay in its
  // buffer and the wait below would run out.
  explicit ServerListaProva(const QString& cartella) {
    processo_.setProgram(QStringLiteral("python3"));
    processo_.setArguments({QStringLiteral("-c"),
                            QStringLiteral("import http.server,os,sys\n"
                                           "os.chdir(sys.argv[1])\n"
                                           "class H(http.server.SimpleHTTPRequestHandler):\n"
                                           "    def log_message(self,*a): pass\n"
                                           "s=http.server.ThreadingHTTPServer(('127.0.0.1',0),H)\n"
                                           "print(s.server_address[1],flush=True)\n"
                                           "s.serve_forever()\n"),
                            cartella});
    processo_.start();
    if (processo_.waitForStarted(10000) && processo_.waitForReadyRead(10000))
      porta_ = processo_.readLine().trimmed().toInt();
  }
  // Waiting after the kill makes sure that the process has ended and its port is closed when the
  // destructor returns; the test of the unreachable list relies on it.
  ~ServerListaProva() {
    processo_.kill();
    processo_.waitForFinished(5000);
  }
  QString Indirizzo(const QString& nome) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(porta_) + nome;
  }
  // The port stays 0 when Python does not start or prints no number, so the tests check this
  // before they use an address.
  bool Attivo() const { return porta_ > 0; }

 private:
  QProcess processo_;
  int porta_ = 0;
};

// A row is the program code, day, month, year and a free text, separated by bars. The row dated
// 2030 belongs to another product and must not count, although it comes first and is later.
TEST(ListaAggiornamentiTest, RigaDelProgrammaEData) {
  const QStringList lista{QStringLiteral("<html><body><pre>ALTRO|01|01|2030|altro prodotto"),
                          QStringLiteral("QUILL3|05|06|2024| con la fattura elettronica"),
                          QStringLiteral("</pre></body></html>")};
  // The row says 05/06/2024 and the installed program 04/06/2024, one day older, so the update is
  // newer.
  EsitoListaAggiornamenti e = LeggiListaAggiornamenti(lista, QStringLiteral("04/06/2024"));
  EXPECT_TRUE(e.trovata);
  EXPECT_TRUE(e.piuRecente);
  EXPECT_EQ(e.dataTesto, QStringLiteral("05/06/2024"));
  // The leading blank is kept: the message puts this text straight after the date.
  EXPECT_EQ(e.testo, QStringLiteral(" con la fattura elettronica"));
  // The same date means that the row is found but nothing is new; only a later date counts.
  e = LeggiListaAggiornamenti(lista, QStringLiteral("05/06/2024"));
  EXPECT_TRUE(e.trovata);
  EXPECT_FALSE(e.piuRecente);
  // Found by its content, markup before it.
  e = LeggiListaAggiornamenti({QStringLiteral("<p>QUILL3|07|06|2024|x</p>")},
                              QStringLiteral("05/06/2024"));
  EXPECT_TRUE(e.piuRecente);
  EXPECT_FALSE(
      LeggiListaAggiornamenti({QStringLiteral("ALTRO|05|06|2024|")}, QStringLiteral("01/01/2020"))
          .trovata);
  // 31 February is not a date, so the row counts as not found, and the date text stays empty
  // instead of carrying the bad value on.
  e = LeggiListaAggiornamenti({QStringLiteral("QUILL3|31|02|2024|")}, QStringLiteral("01/01/2020"));
  EXPECT_FALSE(e.trovata);
  EXPECT_FALSE(e.piuRecente);
  EXPECT_TRUE(e.dataTesto.isEmpty());
}

class ControlloAggiornamentiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Today is 10 June 2024 for the whole test, so the dates worked out below are fixed.
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 6, 10), QTime(9, 0)); });
    cartellaWeb = Percorso(QStringLiteral("web"));
    ASSERT_TRUE(QDir().mkpath(cartellaWeb));
    // The list is served with CRLF line ends and the accented letter as its two UTF-8 bytes; the
    // message compared later shows both handled.
    test::ScriviFile(cartellaWeb + "/lista.txt",
                     "<html><body><pre>\r\nALTRO|01|01|2030|x\r\nQUILL3|05|06|2024| con le "
                     "novit\xc3\xa0\r\n</pre></body></html>\r\n");
    AvvisoAggiornamentiOk = true;
    GiorniControlloAggiornamenti = 15;
    // The next check was due on 1 June, nine days before the fixed today.
    DataProssimoControlloAgg = QDateInDateTime(QDate(2024, 6, 1));
  }
  void TearDown() override {
    // The clock is a global hook: left in place, it would give later tests this fixed date.
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
  // Answers the window by pressing the button that starts the check. It must be called before
  // ControllaAggiornamenti, which opens the window.
  void AvviaVerifica() {
    porta().gestori["TFormTestAgg"] = [](QDialog& d) {
      test::Clicca(d, QStringLiteral("BitBtn1"));
    };
  }
  QString cartellaWeb;
};

TEST_F(ControlloAggiornamentiTest, NuovaVersioneChiedeDiScaricare) {
  ServerListaProva server(cartellaWeb);
  ASSERT_TRUE(server.Attivo());
  IndirizzoListaAggiornamenti = server.Indirizzo(QStringLiteral("lista.txt"));
  DataProgrammaAggiornamenti = QStringLiteral("04/06/2024");
  AvviaVerifica();
  // The answer 1 is yes to the download, and the call then returns true; the answer 2 further down
  // gives false with the same list.
  porta().Rispondi(1);
  EXPECT_TRUE(ControllaAggiornamenti(0));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("E’ presente l'aggiornamento al programma del 05/06/2024 con le "
                           "novità. Vuoi scaricarlo"));
  EXPECT_TRUE(porta().messaggi[0].domanda);

  // Answered no: no download.
  AvviaVerifica();
  porta().Rispondi(2);
  EXPECT_FALSE(ControllaAggiornamenti(0));
}

TEST_F(ControlloAggiornamentiTest, NessunaNuovaVersione) {
  ServerListaProva server(cartellaWeb);
  ASSERT_TRUE(server.Attivo());
  IndirizzoListaAggiornamenti = server.Indirizzo(QStringLiteral("lista.txt"));
  // Equal to the date in the list, so there is nothing to ask: one plain message with the date,
  // and the result is false.
  DataProgrammaAggiornamenti = QStringLiteral("05/06/2024");
  AvviaVerifica();
  EXPECT_FALSE(ControllaAggiornamenti(0));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Non sono presenti nuovi aggiornamenti del programma\n "
                                       "(data ultimo aggiornamento 05/06/2024)")});
}

TEST_F(ControlloAggiornamentiTest, ListaNonRaggiungibile) {
  QString indirizzo;
  {
    // The server lives only in this block. Its address is kept and used after it has stopped, so
    // the connection finds nobody listening.
    ServerListaProva server(cartellaWeb);
    ASSERT_TRUE(server.Attivo());
    indirizzo = server.Indirizzo(QStringLiteral("lista.txt"));
  }
  // The server is gone; and a missing list on a live server answers 404.
  IndirizzoListaAggiornamenti = indirizzo;
  AvviaVerifica();
  EXPECT_FALSE(ControllaAggiornamenti(0));
  EXPECT_EQ(porta().testiMostrati(), QStringList{TestoListaNonRaggiungibile()});
  EXPECT_GT(ErroreAggiornamenti, 0);
}

TEST_F(ControlloAggiornamentiTest, PrimoControlloAutomaticoEIntervallo) {
  // Zero stands for a next check never planned. The first automatic call only plans it: 10 June
  // plus 12 days is 22 June.
  DataProssimoControlloAgg = 0;
  // First automatic check: next date today + 12, nothing shown (no window handler).
  EXPECT_FALSE(ControllaAggiornamenti(1));
  EXPECT_DOUBLE_EQ(DataProssimoControlloAgg, QDateInDateTime(QDate(2024, 6, 22)));
  // Once per run.
  EXPECT_FALSE(ControllaAggiornamenti(1));

  // Twelve days later, in a new run: the window opens; the interval changed from 15 to 30
  // sets the next date to today + 15 and the interval to 30, written to the settings.
  ControlloAggiornamentiFatto = false;
  // The clock moves to the planned day, so the check is now due. Clearing the flag above stands
  // for a new run, since the second call in the same run did nothing.
  ImpostaOrologioPc([] { return QDateTime(QDate(2024, 6, 22), QTime(9, 0)); });
  ASSERT_TRUE(SaveDatiSistema());
  porta().gestori["TFormTestAgg"] = [](QDialog& d) {
    auto& f = static_cast<TFormTestAgg&>(d);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_EQ(f.JvSpinEdit1->value(), 15);
    f.JvSpinEdit1->setValue(30);
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ControllaAggiornamenti(1));
  // From 22 June, 8 days reach the end of June and 7 more reach 7 July.
  EXPECT_DOUBLE_EQ(DataProssimoControlloAgg, QDateInDateTime(QDate(2024, 7, 7)));
  EXPECT_DOUBLE_EQ(GiorniControlloAggiornamenti, 30);
  // Both values are cleared in memory first, so that finding them again after loading proves that
  // they were written to the settings.
  GiorniControlloAggiornamenti = 0;
  DataProssimoControlloAgg = 0;
  LoadDatiSistema();
  EXPECT_DOUBLE_EQ(GiorniControlloAggiornamenti, 30);
  EXPECT_DOUBLE_EQ(DataProssimoControlloAgg, QDateInDateTime(QDate(2024, 7, 7)));
  EXPECT_TRUE(porta().testiMostrati().isEmpty());
}

TEST_F(ControlloAggiornamentiTest, ChiusuraSenzaModificheConCasellaVuota) {
  // Box clear: a manual check runs all the same, and closing writes nothing.
  AvvisoAggiornamentiOk = false;
  const double prossimo = DataProssimoControlloAgg;
  const QString file = DirSys + "/qoSys.dat";
  // The settings file may not exist yet, so its presence is compared as well as its bytes; closing
  // must neither create nor change it.
  const bool esisteva = QFileInfo::exists(file);
  const QByteArray prima = esisteva ? test::LeggiFile(file) : QByteArray();
  porta().gestori["TFormTestAgg"] = [](QDialog& d) {
    auto& f = static_cast<TFormTestAgg&>(d);
    // With the automatic check switched off the interval has no use, and its box is hidden.
    EXPECT_TRUE(f.JvSpinEdit1->isHidden());
    EXPECT_TRUE(test::DifettiAdattamento(f).isEmpty())
        << test::DifettiAdattamento(f).join('\n').toStdString();
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ControllaAggiornamenti(0));
  EXPECT_DOUBLE_EQ(DataProssimoControlloAgg, prossimo);
  EXPECT_EQ(QFileInfo::exists(file), esisteva);
  if (esisteva) EXPECT_EQ(test::LeggiFile(file), prima);
}

}  // namespace
}  // namespace qo
