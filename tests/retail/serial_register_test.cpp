// The register on a serial line (XON-XOFF): the command lines of a receipt and of the closing,
// and their bytes as a register at the far end of a pseudo-terminal line receives them; the
// line's set-up, a register that holds XOFF, stops reading, talks back or drops the line, and
// the questions asked then.

#include "retail/register/serial_register.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"
#include "platform/serial_port.h"
#include "registry/standard_registries_fixture.h"
#include "retail/register/receipt.h"
#include "retail/register/receipt_window.h"
#include "retail/register_simulator.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_state.h"
#include "retail/sale_window_support.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include <termios.h>

namespace qo {
namespace {

// Bytes as the register receives them: each line closed by CR LF.
QByteArray RigheSeriali(std::initializer_list<const char*> righe) {
  QByteArray byte;
  for (const char* r : righe) byte += QByteArray(r) + "\r\n";
  return byte;
}

// Takes apart what RigheSeriali puts together. The text ends with CR LF, so the split leaves an
// empty piece after the last line, and that piece is dropped: "1F\r\n2F\r\n" gives {"1F", "2F"}.
// Bytes whose last line is not closed by CR LF would lose that line.
QStringList ElencoRigheSeriali(const QByteArray& byte) {
  QStringList righe = QString::fromLatin1(byte).split(QStringLiteral("\r\n"));
  righe.removeLast();
  return righe;
}

// Row of a document with just the fields these tests need. An empty code is allowed and gives a
// row with a description only.
ARTC RigaSeriale(const char* codice, const char* descrizione, double quantita, double prezzo,
                 double iva) {
  ARTC r;
  r.REC.CodArt = QString::fromLatin1(codice);
  r.REC.DSCR = QString::fromLatin1(descrizione);
  r.REC.QTA1 = quantita;
  r.REC.PRZ = prezzo;
  r.REC.IVA3 = iva;
  // Importo3 holds the price of one unit, not the price times the quantity: 2 x 1,50 must reach
  // the register as 2*150, so a row total here would be multiplied twice.
  r.Importo3 = prezzo;
  return r;
}

// The dialect's payment codes as the receipt sets them before composing: cash 1, card 3,
// debit card 3, cheque 2, not collected 4, ticket 5.
void CodiciPagamentoProvaXonXoff() {
  // A payment's TipoPagamento counts the fields from zero: type 0 takes code 1, types 1 and 2 take
  // code 3, type 3 takes code 2. The expected "500H1T", "3T" and "1234H2T" rest on this order.
  CodiciPagamentoCassa = QStringLiteral("1|3|3|2|4|5|");
}

// A payment of cash 5,00, closing ticked: the receipt's last line.
ValoriScontrino ValoriContantiSeriale() {
  // The amount is typed text with a decimal comma and goes out in cents followed by the payment
  // code: "5,00" with type 0 becomes "500H1T". The flags about closing are not touched here, so
  // the tests that need other values set them afterwards.
  ValoriScontrino v;
  v.NumeroPagamenti = 1;
  v.Pagamento[0] = QStringLiteral("5,00");
  v.TipoPagamento[0] = 0;
  return v;
}

// --- Command lines -----------------------------------------------------------------------

class ComposizioneXonXoffTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The tests that compose lines call ComponiScontrinoXonXoff directly, so the dialect and the
    // payment codes have to be in place before each of them.
    TipoRegistratoreCassa = DialettoXonXoff;
    CodiciPagamentoProvaXonXoff();
  }
};

TEST_F(ComposizioneXonXoffTest, RigheDegliArticoliConCodiciResiEQuantitaUno) {
  // With this switch on, a row that has a code gets a line of its own for it: "M1" comes out
  // before "MELE", while the rows with an empty code add none.
  CodiciArticoloScontrinoOk = true;
  StampaScontrinoCodDesc = 0;
  TipoReparto = 1;
  // The VAT rate of a row picks its department: 22 gives 1R and 10 gives 2R. A rate with no
  // department falls back on RepartoPrincipale.
  IvaReparto[1] = 22;
  IvaReparto[2] = 10;
  RepartoPrincipale = 1;
  ValoriScontrino v = ValoriContantiSeriale();
  v.Righe.Accoda(RigaSeriale("M1", "MELE", 2, 1.50, 22));
  // A negative quantity becomes the prefix 9M with the quantity made positive: -2 x 3,00 at 10 %
  // gives 9M2*300H2R.
  v.Righe.Accoda(RigaSeriale("", "DESC", -2, 3.00, 10));
  // Quantity 1 is left out, so the price follows the description at once. The 4 % rate is in
  // neither department set above, hence the main one, 1R.
  v.Righe.Accoda(RigaSeriale("", "PANE", 1, 1.20, 4));
  // A zero price or a zero quantity leaves just the description, closed by @, with no amount and
  // no department. The next row, with price 2,00 but quantity 0, covers the other half of the
  // rule.
  v.Righe.Accoda(RigaSeriale("", "OMAGGIO", 1, 0, 22));
  v.Righe.Accoda(RigaSeriale("", "NOTA", 0, 2.00, 22));
  // A quantity that is not whole is written with two decimals and a point: 1.50, not 1,5.
  v.Righe.Accoda(RigaSeriale("", "UVA", 1.5, 2.00, 22));
  EXPECT_EQ(ComponiScontrinoXonXoff(v, false),
            ElencoRigheSeriali(
                RigheSeriali({"\"M1\"@", "\"MELE\"2*150H1R", "\"DESC\"9M2*300H2R", "\"PANE\"120H1R",
                              "\"OMAGGIO\"@", "\"NOTA\"@", "\"UVA\"1.50*200H1R", "500H1T"})));
}

TEST_F(ComposizioneXonXoffTest, AbbuonoEPagamentiInUsoChiusuraNonVoluta) {
  struct Caso {
    const char* nome;
    int pagamenti;
    bool chiudi;
    bool chiudiVisibile;
    QByteArray righe;
  };
  // The expected lines differ only in what follows the allowance "=250H4M". An unticked closing
  // drops the payment lines only while its box is visible; when the box is hidden the payments go
  // out although the flag is false.
  const Caso casi[] = {
      {"un pagamento", 1, true, true, RigheSeriali({"=250H4M", "500H1T"})},
      {"tre pagamenti, il secondo a zero", 3, true, true,
       RigheSeriali({"=250H4M", "500H1T", "3T", "1234H2T"})},
      {"due pagamenti: il terzo non e' in uso", 2, true, true,
       RigheSeriali({"=250H4M", "500H1T", "3T"})},
      {"chiusura non spuntata", 3, false, true, RigheSeriali({"=250H4M"})},
      {"chiusura nascosta", 1, false, false, RigheSeriali({"=250H4M", "500H1T"})},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ValoriScontrino v = ValoriContantiSeriale();
    v.ValoreAbbuono = 2.50;
    // The second and third payments are filled in for every case, so that NumeroPagamenti alone
    // decides which of them are written. With 2 the 12,34 of the third must not appear.
    v.NumeroPagamenti = c.pagamenti;
    // A payment in use but without an amount still gets its line, with the code alone: type 2
    // gives "3T".
    v.Pagamento[1] = QString();
    v.TipoPagamento[1] = 2;
    v.Pagamento[2] = QStringLiteral("12,34");
    v.TipoPagamento[2] = 3;
    v.ChiudiScontrino = c.chiudi;
    v.ChiudiScontrinoVisibile = c.chiudiVisibile;
    EXPECT_EQ(ComponiScontrinoXonXoff(v, false), ElencoRigheSeriali(c.righe));
  }
}

TEST_F(ComposizioneXonXoffTest, ChiusuraUnaRigaPerCampo) {
  const ValoriScontrino v = ValoriContantiSeriale();
  // With the second argument true the composer ignores the payment in the values and writes the
  // closing command, split at each bar into one line.
  ComandoChiusura = QStringLiteral("1F|2F");
  EXPECT_EQ(ComponiScontrinoXonXoff(v, true), ElencoRigheSeriali(RigheSeriali({"1F", "2F"})));
  // With no command set, the closing falls back on the single line "1F".
  ComandoChiusura = QString();
  EXPECT_EQ(ComponiScontrinoXonXoff(v, true), ElencoRigheSeriali(RigheSeriali({"1F"})));
}

TEST_F(ComposizioneXonXoffTest, LotteriaECodiceFiscale) {
  ValoriScontrino v = ValoriContantiSeriale();
  // Type 1 takes the second payment code, so the last line ends in 3T and not in 1T.
  v.TipoPagamento[0] = 1;
  v.LotteriaVisibile = true;
  v.CodiceLotteria = QStringLiteral("ABCD1234");
  v.StampaCodiceFiscale = true;
  v.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
  CaratteriDescrizioneScontrino = 40;
  QStringList righe = ComponiScontrinoXonXoff(v, false);
  // Eight lines: one for the lottery code, five for the frame around the tax code and its heading,
  // one for the tax code itself, one for the payment. The size is asserted first because the
  // checks below index the list.
  ASSERT_EQ(righe.size(), 8) << righe.join(u'\n').toStdString();
  EXPECT_EQ(righe[0], QStringLiteral("\"ABCD1234\"@37F"));
  EXPECT_EQ(righe[1], QStringLiteral("\"*\"@"));
  EXPECT_EQ(righe[2], QStringLiteral("\"") + QString(26, u'*') + QStringLiteral("\"@"));
  EXPECT_TRUE(righe[4].contains(QStringLiteral("RSSMRA80A01H501U\"@"))) << righe[4].toStdString();
  // The frame is symmetrical: the two lines that open it come back in reverse order after the tax
  // code.
  EXPECT_EQ(righe[5], righe[2]);
  EXPECT_EQ(righe[6], righe[1]);
  EXPECT_EQ(righe[7], QStringLiteral("500H3T"));
  // The setting replaces the whole tail after the quoted code, the @ included; until it is set the
  // tail is @37F.
  ComandoLotteria = QStringLiteral("@99F");
  EXPECT_EQ(ComponiScontrinoXonXoff(v, false).first(), QStringLiteral("\"ABCD1234\"@99F"));
}

// Port n is the kernel's n-th serial port unless a device was given for it.
TEST(PortaSerialeDispositivo, NumeroDellaPortaEDispositivoImpostato) {
  EXPECT_EQ(platform::DispositivoPorta(1), QStringLiteral("/dev/ttyS0"));
  // Numbering starts from 1, so port n is ttyS(n-1); 0 is taken as the first port instead of
  // giving a negative device number.
  EXPECT_EQ(platform::DispositivoPorta(0), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(platform::DispositivoPorta(4), QStringLiteral("/dev/ttyS3"));
  platform::ImpostaDispositivoPorta(4, QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(platform::DispositivoPorta(4), QStringLiteral("/dev/ttyUSB0"));
  EXPECT_EQ(platform::DispositivoPorta(3), QStringLiteral("/dev/ttyS2"));
  // An empty name takes the assignment away and the port goes back to its kernel device. It also
  // leaves nothing behind for the tests that follow, because the assignment outlives a single
  // call.
  platform::ImpostaDispositivoPorta(4, QString());
  EXPECT_EQ(platform::DispositivoPorta(4), QStringLiteral("/dev/ttyS3"));
}

// --- The line --------------------------------------------------------------------------

// A port whose questions can do something first (the register comes back, the line is
// plugged in) before the scripted person answers them.
class PortaSerialeConAzioni : public platform::PortaInterazione {
 public:
  // The port that was installed before this one, owned from then on. It has to be set before any
  // call arrives, since every method forwards to it.
  std::unique_ptr<platform::PortaInterazione> interna;
  // One action for each modal window, used up in order; once the queue is empty the windows go
  // straight to the inner port.
  std::deque<std::function<void()>> azioni;

  int MostraModale(QDialog& finestra) override {
    if (!azioni.empty()) {
      // The action is copied and taken off the queue before it runs: pop_front destroys the
      // element, and a window opened by the action itself would then find the next action and not
      // the same one again.
      const auto azione = azioni.front();
      azioni.pop_front();
      azione();
    }
    return interna->MostraModale(finestra);
  }
  QString ScegliFileDaAprire(const QString& t, const QString& c, const QString& f) override {
    return interna->ScegliFileDaAprire(t, c, f);
  }
  QString ScegliFileDaSalvare(const QString& t, const QString& p, const QString& f) override {
    return interna->ScegliFileDaSalvare(t, p, f);
  }
  QString ScegliCartella(const QString& t, const QString& c) override {
    return interna->ScegliCartella(t, c);
  }
  void Bip() override { interna->Bip(); }
  void CursoreAttesa(bool attivo) override { interna->CursoreAttesa(attivo); }
  void ElaboraMessaggi() override { interna->ElaboraMessaggi(); }
};

// The number itself does not matter: the fixtures give this port the simulator's device, so the
// kernel's own third port is not opened.
constexpr int PortaSerialeDiProva = 3;
const QString DomandaRegistratoreNonCollegato =
    QStringLiteral("Registratore fiscale non collegato. Riprovo?");

speed_t VelocitaLineaProva(int fd) {
  termios tio{};
  ::tcgetattr(fd, &tio);
  return cfgetospeed(&tio);
}

bool XonXoffLineaProva(int fd) {
  termios tio{};
  ::tcgetattr(fd, &tio);
  // Both directions must be on: IXON makes the terminal stop sending when XOFF arrives, IXOFF lets
  // it send XOFF itself when its input fills up.
  return (tio.c_iflag & IXON) && (tio.c_iflag & IXOFF);
}

void ImpostaVelocitaLineaProva(int fd, speed_t velocita, bool xonXoff) {
  // The current attributes are read first and then changed, so that character size, parity and the
  // other flags stay as they were. The tests use this to put the line in a state that differs from
  // the program's own set-up, so that a set-up shows.
  termios tio{};
  ::tcgetattr(fd, &tio);
  cfsetispeed(&tio, velocita);
  cfsetospeed(&tio, velocita);
  if (xonXoff)
    tio.c_iflag |= IXON | IXOFF;
  else
    tio.c_iflag &= ~(IXON | IXOFF);
  ::tcsetattr(fd, TCSANOW, &tio);
}

// A text the register cannot hold in the line's queues when nobody reads: numbered lines, so
// that a byte lost or sent twice shows.
QStringList TestoLungoSeriale() {
  // Each line is 40 characters, 42 bytes with CR LF, so the whole text is 12000 x 42 = 504000
  // bytes.
  QStringList righe;
  for (int i = 0; i < 12000; ++i)
    righe << QStringLiteral("\"RIGA %1 ABCDEFGHIJKLMNOPQRSTUVWXYZ\"@")
                 .arg(i, 5, 10, QLatin1Char('0'));
  return righe;
}

// The same closing by CR LF as RigheSeriali, for lines built at run time.
QByteArray ByteRigheSeriali(const QStringList& righe) {
  QByteArray byte;
  for (const QString& r : righe) byte += r.toLatin1() + "\r\n";
  return byte;
}

class RegistratoreSerialeTest : public test::AmbienteTest {
 protected:
  // The simulator is started once for the whole suite. Without socat the pointer stays null and
  // SetUp skips each test; if the start fails the reason is kept in motivo_ and SetUp reports it.
  // The suite derived from this class runs these two functions again on the same members, which is
  // why the pointer is set back to null at the end.
  static void SetUpTestSuite() {
    if (!test::SimulatoreRegistratore::SocatPresente()) return;
    simulatore_ = new test::SimulatoreRegistratore;
    if (!simulatore_->Avvia(&motivo_)) {
      delete simulatore_;
      simulatore_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete simulatore_;
    simulatore_ = nullptr;
  }

  void SetUp() override {
    AmbienteTest::SetUp();
    // The skip must come before the assertion: without socat the pointer is null as well, and the
    // tests would fail instead of being skipped.
    if (!test::SimulatoreRegistratore::SocatPresente()) GTEST_SKIP() << "socat non installato";
    ASSERT_NE(simulatore_, nullptr) << motivo_.toStdString();
    // The simulator is shared, so the bytes and the state left by the previous test are cleared
    // before the port is pointed at it.
    sim().Azzera();
    platform::ImpostaDispositivoPorta(PortaSerialeDiProva, sim().DispositivoProgramma());
    platform::ImpostaTempiPorta({400, 50});
    PortaCom = PortaSerialeDiProva;
    TipoRegistratoreCassa = DialettoXonXoff;
    CodiciPagamentoProvaXonXoff();
  }

  test::SimulatoreRegistratore& sim() { return *simulatore_; }

  // Questions that run an action before they are answered.
  PortaSerialeConAzioni& AzioniAlleDomande() {
    // The reference is taken before the pointer is moved away. The port installed until now
    // becomes the inner one, so porta() still supplies the answers and records the messages; the
    // new port only runs its actions ahead of them.
    auto nuova = std::make_unique<PortaSerialeConAzioni>();
    PortaSerialeConAzioni& porta = *nuova;
    porta.interna = platform::InstallaPorta(std::move(nuova));
    return porta;
  }

  // The register log holds a block.
  bool LogScritto() { return QFileInfo::exists(NomeFileLogRegCassa()); }

  static inline test::SimulatoreRegistratore* simulatore_ = nullptr;
  static inline QString motivo_;
};

TEST_F(RegistratoreSerialeTest, ScontrinoArrivaByteDopoByteELineaImpostata) {
  InizializzaCom = 1;
  ValoriScontrino v = ValoriContantiSeriale();
  v.ValoreAbbuono = 2.50;
  v.NumeroPagamenti = 2;
  v.Pagamento[1] = QString();
  v.TipoPagamento[1] = 1;
  // 9 + 8 + 4 = 21 bytes, CR LF included; the count "21\21" further down is bytes sent against
  // bytes to send.
  const QByteArray attesi = RigheSeriali({"=250H4M", "500H1T", "3T"});
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  ASSERT_TRUE(sim().AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(sim().Ricevuti(), attesi);
  // After sending, the values hold the lines composed plus the transfer count. The count is for
  // the person to read and is not part of what the register receives.
  EXPECT_EQ(
      v.Istruzioni,
      ElencoRigheSeriali(RigheSeriali({"=250H4M", "500H1T", "3T", "Dati trasferiti: 21\\21"})));
  EXPECT_EQ(VelocitaLineaProva(sim().DescrittoreProgramma()), static_cast<speed_t>(B9600));
  EXPECT_TRUE(XonXoffLineaProva(sim().DescrittoreProgramma()));
  termios tio{};
  ::tcgetattr(sim().DescrittoreProgramma(), &tio);
  // Eight data bits, no parity, one stop bit: of the three masks only CS8 may be set.
  EXPECT_EQ(tio.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
  // No script sets the port up any more.
  EXPECT_TRUE(QDir(DirSys).entryList({QStringLiteral("*.bat")}, QDir::Files).isEmpty());
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(RegistratoreSerialeTest, ScontrinoConLeRigheDegliArticoli) {
  StampaScontrinoCodDesc = 0;
  TipoReparto = 1;
  IvaReparto[1] = 22;
  IvaReparto[2] = 10;
  ValoriScontrino v = ValoriContantiSeriale();
  v.Righe.Accoda(RigaSeriale("", "MELE", 2, 1.50, 22));
  v.Righe.Accoda(RigaSeriale("", "DESC", -2, 3.00, 10));
  v.Righe.Accoda(RigaSeriale("", "PANE", 1, 1.20, 22));
  const QByteArray attesi =
      RigheSeriali({"\"MELE\"2*150H1R", "\"DESC\"9M2*300H2R", "\"PANE\"120H1R", "500H1T"});
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  ASSERT_TRUE(sim().AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(sim().Ricevuti(), attesi);
  EXPECT_TRUE(LogScritto());
}

TEST_F(RegistratoreSerialeTest, ChiusuraDueComandiETestoInWindows1252) {
  ComandoChiusura = QStringLiteral("1F|2F");
  ValoriScontrino v;
  EXPECT_TRUE(ScontrinoXonXoff(v, true));
  ASSERT_TRUE(sim().AttendiByte(8, 2000));
  // The closing needs no payment and no rows: the values are left as constructed and only the two
  // commands go out, 4 bytes each with CR LF.
  EXPECT_EQ(sim().Ricevuti(), QByteArray("1F\r\n2F\r\n"));

  sim().Azzera();
  QString dati;
  EXPECT_TRUE(InviaTestoRegistratore({QStringLiteral("\u20AC 5,00 caff\u00E8")}, &dati));
  // Each character goes out as one Windows-1252 byte: the euro sign is 0x80, which Latin-1 does
  // not have, and the accented e is 0xE8. With CR LF that makes 14 bytes; UTF-8 would make more.
  const QByteArray attesi("\x80 5,00 caff\xE8\r\n");
  ASSERT_TRUE(sim().AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(sim().Ricevuti(), attesi);
  EXPECT_EQ(dati, QStringLiteral("Dati trasferiti: 14\\14"));
}

TEST_F(RegistratoreSerialeTest, InizializzazioneDellaLineaPerModo) {
  // The settings belong to the terminal and not to one opening of it, so this descriptor sees what
  // the program set through its own.
  const int fd = sim().DescrittoreProgramma();
  const ValoriScontrino base = ValoriContantiSeriale();

  // A text sent by itself (the courtesy receipt) never sets the line up.
  InizializzaCom = 0;
  // 4800 without XON-XOFF is what the program's set-up would not leave: if the speed is still 4800
  // afterwards, nobody set the line up.
  ImpostaVelocitaLineaProva(fd, B4800, false);
  EXPECT_TRUE(InviaTestoRegistratore({QStringLiteral("500H1T")}));
  EXPECT_EQ(VelocitaLineaProva(fd), static_cast<speed_t>(B4800));

  // 2: the line keeps the settings the system gave it.
  InizializzaCom = 2;
  ValoriScontrino v = base;
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  EXPECT_EQ(VelocitaLineaProva(fd), static_cast<speed_t>(B4800));
  EXPECT_FALSE(XonXoffLineaProva(fd));

  // 1: set up at every receipt.
  InizializzaCom = 1;
  for (int volta = 0; volta < 2; ++volta) {
    // The line is spoiled again at each turn; otherwise the second receipt would find the first
    // one's settings and prove nothing.
    ImpostaVelocitaLineaProva(fd, B4800, false);
    // Each receipt starts from a fresh copy, because sending writes its lines and its count into
    // the values.
    v = base;
    EXPECT_TRUE(ScontrinoXonXoff(v, false));
    EXPECT_EQ(VelocitaLineaProva(fd), static_cast<speed_t>(B9600));
    EXPECT_TRUE(XonXoffLineaProva(fd));
  }

  // 0: once in the run of the program.
  AzzeraStatoPortaRegistratore();
  InizializzaCom = 0;
  ImpostaVelocitaLineaProva(fd, B4800, false);
  v = base;
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  EXPECT_EQ(VelocitaLineaProva(fd), static_cast<speed_t>(B9600));
  // Changed behind the program's back after the first receipt: the second one must leave 4800
  // alone, which shows that the set-up was not repeated.
  ImpostaVelocitaLineaProva(fd, B4800, true);
  v = base;
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  EXPECT_EQ(VelocitaLineaProva(fd), static_cast<speed_t>(B4800));

  const QByteArray una = RigheSeriali({"500H1T"});
  // Six sendings in all: the text by itself, one receipt in mode 2, two in mode 1 and two in mode
  // 0. The changes of speed must not have cost or altered a byte.
  ASSERT_TRUE(sim().AttendiByte(6 * una.size(), 2000));
  EXPECT_EQ(sim().Ricevuti(), una.repeated(6));
}

TEST_F(RegistratoreSerialeTest, RegistratoreCheTrattieneXoffNonContaComeInviato) {
  InizializzaCom = 0;
  // XON-XOFF must be on before the register sends XOFF; on a line without it the character would
  // be ordinary input and would not stop the output.
  ASSERT_TRUE(platform::ImpostaLineaPorta(PortaSerialeDiProva));
  sim().TrattieniXoff();
  ::usleep(100000);
  porta().Rispondi(RispostaNo);
  ValoriScontrino v = ValoriContantiSeriale();
  EXPECT_FALSE(ScontrinoXonXoff(v, false));
  EXPECT_EQ(porta().testiMostrati(), QStringList{DomandaRegistratoreNonCollegato});
  // None of the 8 bytes of "500H1T" and its CR LF counts as sent, although the port could be
  // opened. A receipt that did not go out leaves no block in the log either.
  EXPECT_EQ(v.Istruzioni.last(), QStringLiteral("Dati trasferiti: 0\\8"));
  EXPECT_FALSE(LogScritto());
  ::usleep(100000);
  EXPECT_TRUE(sim().Ricevuti().isEmpty());
}

TEST_F(RegistratoreSerialeTest, RiprovaRiapreLaPorta) {
  // The port's device is not there at first: the person plugs the register in and retries.
  const QString collegamento = QDir(DirSys).filePath(QStringLiteral("registratore"));
  // The name points to nothing yet, so the first opening must fail and raise the question. The
  // link is made while the question is on screen, before "Si" is given, and the retry finds the
  // device.
  platform::ImpostaDispositivoPorta(PortaSerialeDiProva, collegamento);
  InizializzaCom = 1;
  PortaSerialeConAzioni& azioni = AzioniAlleDomande();
  azioni.azioni.push_back(
      [&] { ASSERT_TRUE(QFile::link(sim().DispositivoProgramma(), collegamento)); });
  porta().Rispondi(RispostaSi);
  ValoriScontrino v = ValoriContantiSeriale();
  EXPECT_TRUE(ScontrinoXonXoff(v, false));
  EXPECT_EQ(porta().testiMostrati(), QStringList{DomandaRegistratoreNonCollegato});
  ASSERT_TRUE(sim().AttendiByte(8, 2000));
  EXPECT_EQ(sim().Ricevuti(), RigheSeriali({"500H1T"}));
  // The set-up asked by mode 1 is done on the port opened at the retry, not lost with the failed
  // attempt.
  EXPECT_TRUE(XonXoffLineaProva(sim().DescrittoreProgramma()));
  EXPECT_TRUE(LogScritto());
}

TEST_F(RegistratoreSerialeTest, RegistratoreCheNonLeggeScontrinoTroppoLungo) {
  const QStringList righe = TestoLungoSeriale();
  const QByteArray tutti = ByteRigheSeriali(righe);
  // The two numbers are the bytes sent so far and the total; they are captured because the first
  // depends on how much the queues of the line take.
  static const QRegularExpression domanda(
      QStringLiteral("^Scontrino troppo lungo \\((\\d+)\\\\(\\d+)\\)\\. Continuo\\?$"));

  // "No": the receipt is not sent.
  sim().SmettiDiLeggere();
  porta().Rispondi(RispostaNo);
  QString dati;
  EXPECT_FALSE(InviaTestoRegistratore(righe, &dati));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  const auto m = domanda.match(porta().messaggi[0].testo);
  ASSERT_TRUE(m.hasMatch()) << porta().messaggi[0].testo.toStdString();
  // Some bytes fit in the queues and some do not: a count of zero would be a register not
  // connected, a full count would raise no question.
  EXPECT_GT(m.captured(1).toLongLong(), 0);
  EXPECT_LT(m.captured(1).toLongLong(), tutti.size());
  EXPECT_EQ(m.captured(2).toLongLong(), tutti.size());
  EXPECT_EQ(dati, QStringLiteral("Dati trasferiti: ") + m.captured(1) + u'\\' + m.captured(2));

  // "Si": the register reads again and gets the rest, every byte once.
  sim().Azzera();
  porta().messaggi.clear();
  sim().SmettiDiLeggere();
  PortaSerialeConAzioni& azioni = AzioniAlleDomande();
  // Reading starts again while the question is open, so after "Si" there is room for the rest. The
  // sending must go on from the byte where it stopped, not from the beginning.
  azioni.azioni.push_back([&] { sim().RiprendiLettura(); });
  porta().Rispondi(RispostaSi);
  EXPECT_TRUE(InviaTestoRegistratore(righe, &dati));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  ASSERT_TRUE(domanda.match(porta().messaggi[0].testo).hasMatch());
  ASSERT_TRUE(sim().AttendiByte(tutti.size(), 5000));
  ::usleep(100000);
  // The pause just before gives bytes sent twice the time to arrive. The comparison is wrapped in
  // EXPECT_TRUE so that a failure prints the two sizes and not half a megabyte of text.
  EXPECT_TRUE(sim().Ricevuti() == tutti) << sim().Ricevuti().size() << " byte su " << tutti.size();
}

TEST_F(RegistratoreSerialeTest, RisposteDelRegistratoreNonDisturbano) {
  // The register talks back while it receives: nothing is read back from it.
  sim().Invia(QByteArray("\x06OK\xFF\x00?ERR\r\n", 10));
  // 300 lines of 42 bytes, 12600 in all: enough for a transfer that lasts a while, yet the
  // register is reading and no question may appear.
  const QStringList righe = TestoLungoSeriale().mid(0, 300);
  EXPECT_TRUE(InviaTestoRegistratore(righe));
  sim().Invia(QByteArray("\x15garbage", 8));
  const QByteArray tutti = ByteRigheSeriali(righe);
  ASSERT_TRUE(sim().AttendiByte(tutti.size(), 5000));
  EXPECT_TRUE(sim().Ricevuti() == tutti);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(RegistratoreSerialeTest, LineaCheCadeAMetaScontrino) {
  // A line of its own: this one is cut.
  test::SimulatoreRegistratore linea;
  QString motivo;
  ASSERT_TRUE(linea.Avvia(&motivo)) << motivo.toStdString();
  platform::ImpostaDispositivoPorta(PortaSerialeDiProva, linea.DispositivoProgramma());
  // The cut comes at 2000 bytes, within the 48th line of a text of 504000, so part of the closing
  // has already gone.
  linea.CadeDopo(2000);
  porta().Rispondi(RispostaSi);  // "Continuo?": the line is gone, the port cannot open
  porta().Rispondi(RispostaNo);  // "Riprovo?"
  ValoriScontrino v;
  // The long text goes in as the closing command: the lines hold no bar of their own, so splitting
  // at the bars gives back the same 12000 lines.
  ComandoChiusura = TestoLungoSeriale().join(u'|');
  EXPECT_FALSE(ScontrinoXonXoff(v, true));
  EXPECT_TRUE(linea.Caduta());
  // Two questions in this order: the partial sending first, then the port that no longer opens.
  // The "No" to the second ends the attempt with false and without a log.
  ASSERT_EQ(porta().messaggi.size(), 2u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(QStringLiteral("Scontrino troppo lungo (")))
      << porta().messaggi[0].testo.toStdString();
  EXPECT_EQ(porta().messaggi[1].testo, DomandaRegistratoreNonCollegato);
  EXPECT_FALSE(LogScritto());
}

// --- The daily closing -------------------------------------------------------------------

TEST_F(ComposizioneXonXoffTest, ChiusuraGiornalieraRifiutata) {
  // Refusing stops everything at the first question: the command stays empty, so the default "1F"
  // is filled in only after a "Si". Nothing is sent, hence no simulator is needed here.
  porta().Rispondi(RispostaNo);
  ChiusuraGiornalieraCassa();
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Effettuo la chiusura giornaliera di Cassa")});
  EXPECT_TRUE(ComandoChiusura.isEmpty());
}

TEST_F(RegistratoreSerialeTest, ChiusuraGiornalieraConComandoPredefinito) {
  InizializzaCom = 2;
  porta().Rispondi(RispostaSi);
  ChiusuraGiornalieraCassa();
  // The default is written into the setting itself and not just used for this sending; the second
  // message shows it in brackets.
  EXPECT_EQ(ComandoChiusura, QStringLiteral("1F"));
  const QStringList mostrati = porta().testiMostrati();
  ASSERT_TRUE(sim().AttendiByte(4, 2000));
  EXPECT_EQ(sim().Ricevuti(), QByteArray("1F\r\n"));
  EXPECT_EQ(mostrati, (QStringList{QStringLiteral("Effettuo la chiusura giornaliera di Cassa"),
                                   QStringLiteral("Chiusura (1F)")}));
}

// --- The road: the receipt window -------------------------------------------------------

class ScontrinoDallaFinestraTest : public RegistratoreSerialeTest {
 protected:
  void SetUp() override {
    RegistratoreSerialeTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only, so this one has
    // to stop by itself.
    if (IsSkipped() || HasFatalFailure()) return;
    PrezziIvaCompresaOk = false;
    CaratteriDescrizioneScontrino = 0;
    StampaScontrinoCodDesc = 0;
    ScontrinoMaiuscoloOk = false;
    TipoReparto = 1;
    RepartoPrincipale = 1;
    IvaReparto[1] = 22;
    IvaReparto[2] = 10;
    NuovaInterfacciaCassaOk = false;
    CassaStampaCodFiscOk = true;
    CassaSoloTotaleRepartoOk = false;
    InizializzaCom = 0;
    // 2 x 10,00 + 22 % = 12,20 each; 1 x 5,00 + 10 % = 5,50; total 29,90.
    righe_.Accoda(RigaSeriale("", "Vite \"inox\"", 2, 10, 22));
    righe_.Accoda(RigaSeriale("", "Dado", 1, 5, 10));
  }

  bool Stampa() {
    return StampaScontrinoFiscale(stato_, righe_, QStringLiteral("29,90"),
                                  QStringLiteral("RSSMRA80A01H501U"), QString(), tipoPagamento_,
                                  ChiamataMenu);
  }

  StatoVendita stato_;
  RigheDocumento righe_;
  // No payment type chosen: the receipt then goes out with the cash code, as the final 2990H1T
  // shows.
  int tipoPagamento_ = -1;
};

TEST_F(ScontrinoDallaFinestraTest, StampaScontrinoArrivaAlRegistratore) {
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Stampa"));
  };
  EXPECT_TRUE(Stampa());
  // Descriptions fitted to 20 characters: the double quote becomes an apostrophe, the run of
  // asterisks is cut, "Codice" is shortened at its first vowel from the third letter on.
  const QByteArray attesi =
      RigheSeriali({"\"Vite 'inox'\"2*1220H1R", "\"Dado\"550H2R", "\"*\"@",
                    "\"********************\"@", "\"Cod. Fiscale Cliente\"@",
                    "\"RSSMRA80A01H501U\"@", "\"********************\"@", "\"*\"@", "2990H1T"});
  ASSERT_TRUE(sim().AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(sim().Ricevuti(), attesi);
  EXPECT_TRUE(XonXoffLineaProva(sim().DescrittoreProgramma()));
  QFile log(NomeFileLogRegCassa());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log holds the same bytes the register received, as one unbroken block and not twice.
  EXPECT_EQ(log.readAll().count(attesi), 1);
}

TEST_F(ScontrinoDallaFinestraTest, RegistratoreCheNonRispondeLasciaLaFinestraAperta) {
  ASSERT_TRUE(platform::ImpostaLineaPorta(PortaSerialeDiProva));
  sim().TrattieniXoff();
  ::usleep(100000);
  porta().Rispondi(RispostaNo);
  // The failed print must leave the window open, so that the person can try again. Closing it is
  // then a separate click, and Stampa reports false because no receipt was printed.
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Stampa"));
    EXPECT_TRUE(d.isVisible());
    test::Clicca(d, QStringLiteral("BitBtn_Chiudi"));
  };
  EXPECT_FALSE(Stampa());
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_EQ(porta().messaggi[0].testo, DomandaRegistratoreNonCollegato);
  EXPECT_FALSE(LogScritto());
  EXPECT_TRUE(sim().Ricevuti().isEmpty());
}

// --- The road: the sale window ---------------------------------------------------------

class BancoConRegistratoreSerialeTest : public test::RegistriStandardTest {
 protected:
  // The same handling as in RegistratoreSerialeTest, repeated because this suite derives from the
  // fixture with the standard registries and keeps a simulator of its own.
  static void SetUpTestSuite() {
    if (!test::SimulatoreRegistratore::SocatPresente()) return;
    simulatore_ = new test::SimulatoreRegistratore;
    if (!simulatore_->Avvia(&motivo_)) {
      delete simulatore_;
      simulatore_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete simulatore_;
    simulatore_ = nullptr;
  }
  void SetUp() override {
    RegistriStandardTest::SetUp();
    if (!test::SimulatoreRegistratore::SocatPresente()) GTEST_SKIP() << "socat non installato";
    ASSERT_NE(simulatore_, nullptr) << motivo_.toStdString();
    simulatore_->Azzera();
    platform::ImpostaDispositivoPorta(PortaSerialeDiProva, simulatore_->DispositivoProgramma());
    platform::ImpostaTempiPorta({400, 50});
    PortaCom = PortaSerialeDiProva;
    TipoRegistratoreCassa = DialettoXonXoff;
    DataPcOk = false;
    DataRiferimento = QDateInDateTime(QDate(2025, 6, 10));
    ImpostaDataLavoro();
  }
  static inline test::SimulatoreRegistratore* simulatore_ = nullptr;
  static inline QString motivo_;
};

TEST_F(BancoConRegistratoreSerialeTest, MenuChiusuraCassaGiornalieraInviaIComandi) {
  ComandoChiusura = QStringLiteral("1F|2F");
  InizializzaCom = 1;
  porta().Rispondi(RispostaSi);
  test::ApriVenditaCon(true, [](FinestraVendita& f) {
    QAction* chiusura =
        f.MainMenu1->findChild<QAction*>(QStringLiteral("ChiusuraCassagiornaliera1"));
    ASSERT_NE(chiusura, nullptr);
    ASSERT_TRUE(chiusura->isVisible());
    chiusura->trigger();
  });
  const QByteArray attesi("1F\r\n2F\r\n");
  ASSERT_TRUE(simulatore_->AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(simulatore_->Ricevuti(), attesi);
  EXPECT_EQ(porta().testiMostrati(),
            (QStringList{QStringLiteral("Effettuo la chiusura giornaliera di Cassa"),
                         QStringLiteral("Chiusura (1F|2F)")}));
  // The register log holds the two commands once, and nothing but what was sent.
  QFile log(NomeFileLogRegCassa());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
  const QString testo = QString::fromLatin1(log.readAll());
  EXPECT_EQ(testo.count(QStringLiteral("1F\r\n2F\r\n")), 1) << testo.toStdString();
  // The transfer count shown to the person stays out of the log.
  EXPECT_FALSE(testo.contains(QStringLiteral("Dati trasferiti")));
}

// A person sells one article at the counter and prints its receipt: the register gets the row
// (12,20 + 22 % = 14,884, rounded to 14,88, main department 1) and the cash payment of the total.
TEST_F(BancoConRegistratoreSerialeTest, ScontrinoDellaVenditaAlBanco) {
  RecArchivio* a = ArchivioArticoli;
  Aggiungi(a, {{1, "VITE6"}, {3, "Vite M6"}, {4, "PZ"}, {5, "22"}, {6, "12,20"}, {22, "10"}});
  Ricarica(a);
  PrezziIvaCompresaOk = false;
  // With TipoReparto 0 the row goes to RepartoPrincipale; the other suites set 1 to choose the
  // department by VAT rate.
  TipoReparto = 0;
  RepartoPrincipale = 1;
  NuovaInterfacciaCassaOk = false;
  CassaScaricaMagazzinoOk = false;
  CassaSoloTotaleRepartoOk = false;
  porta().gestori["TFormRegCas"] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Stampa"));
  };
  test::ApriVenditaCon(true, [](FinestraVendita& f) {
    test::DigitaInVendita(f, KvCodice, 1, QStringLiteral("VITE6"));
    StampaScontrinoVendita(f);
    test::EsciDallaVendita(f);
  });
  // One piece, so no quantity before the price. The payment equals the single row, already
  // rounded: 1488 in both lines.
  const QByteArray attesi = RigheSeriali({"\"Vite M6\"1488H1R", "1488H1T"});
  ASSERT_TRUE(simulatore_->AttendiByte(attesi.size(), 2000));
  EXPECT_EQ(simulatore_->Ricevuti(), attesi);
  // No warning and no question of the register: only leaving the counter is asked.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Confermi uscita senza aggiornare")});
}

}  // namespace
}  // namespace qo
