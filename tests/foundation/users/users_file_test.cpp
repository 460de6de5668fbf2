/*
 * Tests how the users table, the administrator password and the switches are saved to the users
 * file and read back. Most tests put known values in the globals, save, change either the file or
 * the memory, load again and compare. Three outcomes of a load are kept apart: a missing file
 * gives the defaults with user management off, a good file restores what was saved, and a damaged
 * one turns the controls on and admits the administrator alone. The save tests add that a failure
 * is reported and leaves the previous file as it was.
 */
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "platform/codepage.h"
#include "support/full_disk.h"
#include "support/users_fixture.h"

#include <QDir>
#include <QRandomGenerator>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace qo {
namespace {

// Supplies a valid file as raw bytes and the means to take it apart, alter it and put it back
// without going through SalvaUtenti.
class FileUtentiTest : public test::UtentiTest {
 protected:
  // A valid users file with user 1 "MARIO"/"PW", user 2 "LUCA" inactive, the administrator
  // password "SEGRETA" and user management on.
  QByteArray FileValido() {
    ImpostaUtente(1, QStringLiteral("MARIO"), QStringLiteral("PW"),
                  QStringLiteral("LLLLLLLLLLLLLLLLLLLLLLLLLL"));
    ImpostaUtente(2, QStringLiteral("LUCA"), QStringLiteral("LP"), QString(), QString(), false);
    PasswordAmministratore = QStringLiteral("SEGRETA");
    GestioneUtentiAttiva = true;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(SalvaUtenti());
    QByteArray dati;
    EXPECT_TRUE(platform::LeggiFileIntero(PercorsoFileUtenti(), dati));
    return dati;
  }

  // Splits the file into lines without their ends. Data that ends with a line feed leaves an empty
  // last piece, which is dropped: "a\r\nb\r\n" gives "a" and "b". Splitting empty data still
  // yields one piece, so last() is valid there too.
  static QList<QByteArray> Righe(const QByteArray& dati) {
    QList<QByteArray> righe = dati.split('\n');
    if (righe.last().isEmpty()) righe.removeLast();
    for (QByteArray& r : righe)
      if (r.endsWith('\r')) r.chop(1);
    return righe;
  }

  // The reverse of Righe: it ends each line with CR LF, the last one included, so an unchanged
  // list gives back the bytes of a saved file.
  static QByteArray Unisci(const QList<QByteArray>& righe) {
    QByteArray dati;
    for (const QByteArray& r : righe) dati += r + "\r\n";
    return dati;
  }

  void Scrivi(const QByteArray& dati) {
    ASSERT_TRUE(platform::SalvaFileIntero(PercorsoFileUtenti(), dati));
  }

  // The result of the I/O is fetched and dropped here, so the callers judge by the lines alone.
  QStringList LogDebug() {
    QStringList righe;
    platform::LeggiRigheTesto(PercorsoFileSys(FileErrDebug), righe);
    platform::LeggiRisultatoIO();
    return righe;
  }
};

// A missing file is no damage: loading gives the defaults, leaves management off and shows no
// message.
TEST_F(FileUtentiTest, FileMancanteDaIPredefiniti) {
  // The globals are first set to other values, so the checks see the load reset them and not just
  // the state they started in.
  ImpostaUtente(5, QStringLiteral("X"), QStringLiteral("Y"), QString(), QString(), false);
  GestioneUtentiAttiva = true;
  DocumentiClientiBloccatiOk = NoPasswordCambioAziendaOk = EscludiControlloPcOk = true;
  PasswordAmministratore = QStringLiteral("ALTRA");
  CaricaUtenti();
  EXPECT_FALSE(GestioneUtentiAttiva);
  EXPECT_FALSE(DocumentiClientiBloccatiOk);
  EXPECT_FALSE(NoPasswordCambioAziendaOk);
  EXPECT_FALSE(EscludiControlloPcOk);
  EXPECT_EQ(PasswordAmministratore, QStringLiteral("PLUT RAS"));
  EXPECT_FALSE(FileUtentiDanneggiato);
  for (int n = 1; n <= NumeroUtenti; ++n) {
    EXPECT_TRUE(TabellaUtenti[n].Nome.isEmpty());
    EXPECT_TRUE(TabellaUtenti[n].Attivo);
  }
  // Row 0 belongs to nobody, as user numbers start from 1, and it must stay inactive.
  EXPECT_FALSE(TabellaUtenti[0].Attivo);
  EXPECT_TRUE(porta().messaggi.empty());
}

// One function both scrambles and restores: applying it twice gives the text back. The checks
// cover single bytes, then texts that pass through the code page.
TEST_F(FileUtentiTest, LoScramblerELaSuaChiave) {
  // The key's first seven digits on "Si Bool": the blank combines below 32 and stays.
  EXPECT_EQ(CodificaByte("Si Bool"), QByteArray("g^ {\\W^"));
  // Every byte of 32 and more comes back at every key position; one whose combination falls
  // below 32 is kept as it is.
  for (int b = 32; b < 256; ++b) {
    // 26 equal bytes put the same value at successive key positions.
    const QByteArray testo(26, static_cast<char>(b));
    const QByteArray codificato = CodificaByte(testo);
    EXPECT_EQ(CodificaByte(codificato), testo) << b;
    // No scrambled byte falls below 32, so a scrambled field can never contain the CR or LF that
    // would split its line in the file.
    for (char c : codificato) EXPECT_GE(static_cast<unsigned char>(c), 32u) << b;
  }
  EXPECT_EQ(CodificaByte("4"), QByteArray("4"));
  EXPECT_EQ(CodificaTesto(CodificaTesto(QStringLiteral("Perché 10 €"))),
            QStringLiteral("Perché 10 €"));
  // "µ" (0xB5) scrambles into 0x81, a byte that Windows-1252 leaves undefined.
  EXPECT_EQ(CodificaByte("\xB5"), QByteArray("\x81"));
  EXPECT_EQ(CodificaTesto(CodificaTesto(QStringLiteral("µ"))), QStringLiteral("µ"));
}

// Full round trip: fill the rows, save, look at the raw lines, wipe the memory, load and compare
// each field.
TEST_F(FileUtentiTest, IlFileScrittoSiRileggeUguale) {
  for (int n = 1; n <= NumeroUtenti; ++n) {
    // The values vary with the row number, so rows or fields stored in the wrong place would not
    // compare equal. The flag is false on each third row.
    RecUtente& u = TabellaUtenti[n];
    u.Diritti = QStringLiteral("LPNBLPNBLPNBLPNBLPNBLPNBLP");
    u.Note = QStringLiteral("Nota n. %1 è più € µ").arg(n);
    u.Nome = QStringLiteral("UTENTE%1").arg(n);
    u.Password = QStringLiteral("PW %1 ÀÉ").arg(n * 7);
    u.AccessiParziali = n % 2 ? QStringLiteral("P01-P03 BLOC") : QStringLiteral("DOC");
    u.Attivo = n % 3 != 0;
  }
  PasswordAmministratore = QStringLiteral("NUOVA µ€");
  GestioneUtentiAttiva = true;
  DocumentiClientiBloccatiOk = true;
  NoPasswordCambioAziendaOk = false;
  EscludiControlloPcOk = true;
  const auto atteso = TabellaUtenti;
  ASSERT_TRUE(SalvaUtenti());

  QByteArray dati;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoFileUtenti(), dati));
  const QList<QByteArray> righe = Righe(dati);
  ASSERT_EQ(righe.size(), RigheFileUtenti);
  EXPECT_EQ(dati.count("\r\n"), RigheFileUtenti);
  // Names must not be readable in the file.
  EXPECT_FALSE(dati.contains("UTENTE1"));
  // A user takes six lines and the active flag is the last of them, so user n has it at index 6 *
  // n - 1: 5 for user 1, 17 for user 3.
  EXPECT_EQ(righe[5], CodificaByte("Si Bool"));   // user 1 active
  EXPECT_EQ(righe[17], CodificaByte("No Bool"));  // user 3 inactive

  for (int n = 1; n <= NumeroUtenti; ++n) TabellaUtenti[n] = RecUtente();
  PasswordAmministratore.clear();
  // The four switches now hold the opposite of what was saved, so a load that skipped one of them
  // would be noticed.
  GestioneUtentiAttiva = DocumentiClientiBloccatiOk = EscludiControlloPcOk = false;
  NoPasswordCambioAziendaOk = true;
  CaricaUtenti();
  EXPECT_FALSE(FileUtentiDanneggiato);
  for (int n = 1; n <= NumeroUtenti; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(TabellaUtenti[n].Diritti, atteso[n].Diritti);
    EXPECT_EQ(TabellaUtenti[n].Note, atteso[n].Note);
    EXPECT_EQ(TabellaUtenti[n].Nome, atteso[n].Nome);
    EXPECT_EQ(TabellaUtenti[n].Password, atteso[n].Password);
    EXPECT_EQ(TabellaUtenti[n].AccessiParziali, atteso[n].AccessiParziali);
    EXPECT_EQ(TabellaUtenti[n].Attivo, atteso[n].Attivo);
  }
  EXPECT_EQ(PasswordAmministratore, QStringLiteral("NUOVA µ€"));
  EXPECT_TRUE(GestioneUtentiAttiva);
  EXPECT_TRUE(DocumentiClientiBloccatiOk);
  EXPECT_FALSE(NoPasswordCambioAziendaOk);
  EXPECT_TRUE(EscludiControlloPcOk);
  EXPECT_TRUE(porta().messaggi.empty());
}

// Outer blanks, tabs and line ends are removed, so that a note stays on its single line. The tab
// is dropped without leaving a blank, which joins the two words.
TEST_F(FileUtentiTest, ITestiSiSalvanoPuliti) {
  TabellaUtenti[1].Note = QStringLiteral("  Anna\tRossi\r\n ");
  ASSERT_TRUE(SalvaUtenti());
  CaricaUtenti();
  EXPECT_EQ(TabellaUtenti[1].Note, QStringLiteral("AnnaRossi"));
}

// An older rights string of 18 letters is completed on loading: each later module takes the letter
// of an earlier one.
TEST_F(FileUtentiTest, DirittiScrittiPrimaDeiModuliNuovi) {
  // Modules 1 to 18: a letter each, so that every copied module shows where it came from.
  const QString vecchi = QStringLiteral("ABCDEFGHIJKLMNOPQR");
  TabellaUtenti[1].Diritti = vecchi;
  ASSERT_TRUE(SalvaUtenti());
  CaricaUtenti();
  const QString d = TabellaUtenti[1].Diritti;
  ASSERT_EQ(d.size(), 26);
  EXPECT_EQ(d.left(18), vecchi);
  // Read by position in the alphabet: modules 19 to 26 copy modules 4, 9, 9, 17, 1, 9, 18 and 1.
  EXPECT_EQ(d.mid(18), QStringLiteral("DIIQAIRA"));  // modules 19 to 26
  // A rights string that already has the later modules keeps them.
  TabellaUtenti[1].Diritti = vecchi + QStringLiteral("LLLLLLLL");
  ASSERT_TRUE(SalvaUtenti());
  CaricaUtenti();
  EXPECT_EQ(TabellaUtenti[1].Diritti, vecchi + QStringLiteral("LLLLLLLL"));
}

// One kind of damage: guasta gets the valid bytes and returns the damaged ones, and motivo is a
// piece of the reason the load must give. An empty motivo matches any reason.
struct CasoDanno {
  const char* nome;
  std::function<QByteArray(const QByteArray& valido)> guasta;
  const char* motivo;
};

// A users file that exists but cannot be trusted must never switch user management off: the
// administrator alone may log in until the file is saved again.
TEST_F(FileUtentiTest, FileDanneggiatoLasciaEntrareSoloLAmministratore) {
  const CasoDanno casi[] = {
      {"troncato", [](const QByteArray& v) { return Unisci(Righe(v).mid(0, 300)); },
       "file troppo corto"},
      {"vuoto", [](const QByteArray&) { return QByteArray(); }, "file troppo corto"},
      {"troncato a metà riga", [](const QByteArray& v) { return v.left(v.size() / 3); }, ""},
      {"spazzatura binaria",
       [](const QByteArray&) {
         // A fixed seed gives the same bytes at each run, so a failure can be repeated.
         QRandomGenerator caso(42);
         QByteArray dati(8000, '\0');
         for (char& c : dati) c = static_cast<char>(caso.bounded(256));
         return dati;
       },
       "riga"},
      {"troppo grande",
       [](const QByteArray& v) { return v + QByteArray(DimensioneMassimaFileUtenti, 'A'); },
       "file troppo grande"},
      {"flag non valido",
       [](const QByteArray& v) {
         QList<QByteArray> righe = Righe(v);
         righe[5] = CodificaByte("Forse");
         return Unisci(righe);
       },
       "valore non valido alla riga 6"},
      {"interruttori finali guasti",
       [](const QByteArray& v) {
         QList<QByteArray> righe = Righe(v);
         // These raw bytes are below 32, which the scrambler never produces. The 100 users fill
         // indexes 0 to 599, so index 601 lies in the closing part, after the administrator
         // password.
         righe[601] = QByteArray("\x01\x02", 2);
         return Unisci(righe);
       },
       "caratteri non validi alla riga 602"},
  };
  // Taken once before the loop, so each case damages the same good bytes and not the leftovers of
  // the case before.
  const QByteArray valido = FileValido();
  for (const CasoDanno& caso : casi) {
    SCOPED_TRACE(caso.nome);
    Scrivi(caso.guasta(valido));
    porta().messaggi.clear();
    // Switched off again in each round, so the checks below see this load turn it on.
    GestioneUtentiAttiva = false;
    CaricaUtenti();
    EXPECT_TRUE(FileUtentiDanneggiato);
    EXPECT_TRUE(MotivoDannoFileUtenti.contains(QLatin1String(caso.motivo)))
        << MotivoDannoFileUtenti.toStdString();
    EXPECT_TRUE(GestioneUtentiAttiva);
    EXPECT_TRUE(ControlloAccessiAttivo());
    // Damage is reported once per load; the messages were cleared just before for this count.
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_TRUE(
        porta().messaggi[0].testo.startsWith(QStringLiteral("Errore: Il file degli utenti")));
    EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("solo l'Amministratore")));
    EXPECT_TRUE(LogDebug().last().contains(QStringLiteral("File utenti danneggiato")));

    // MARIO may still be in the table from the part read before the damage, yet he is refused.
    EXPECT_FALSE(VerificaUtente(QStringLiteral("MARIO"), QStringLiteral("PW"), true));
    EXPECT_EQ(porta().messaggi.back().testo,
              QStringLiteral("Errore: Il file degli utenti è danneggiato: può accedere solo "
                             "l'Amministratore"));
    // The stored administrator password is read only when its line came before the damage.
    const QString password = QLatin1String(caso.nome) == QLatin1String("interruttori finali guasti")
                                 ? QStringLiteral("SEGRETA")
                                 : QStringLiteral("PLUT RAS");
    // FileValido leaves the stored password in memory, so the cases that expect the default one
    // also show that the load goes back to it before reading.
    EXPECT_TRUE(VerificaUtente(NomeAmministratore, password, false));
    EXPECT_EQ(NumUtenteAttivo, NumUtenteAmministratore);
  }
}

// Something exists at the path but cannot be read as a file. It must count as damage, because
// treating it as missing would turn user management off.
TEST_F(FileUtentiTest, UnaCartellaAlPostoDelFileEDanneggiata) {
  ASSERT_TRUE(QDir().mkpath(PercorsoFileUtenti()));
  CaricaUtenti();
  EXPECT_TRUE(FileUtentiDanneggiato);
  EXPECT_TRUE(ControlloAccessiAttivo());
}

TEST_F(FileUtentiTest, IlSalvataggioRiparaIlFile) {
  const QByteArray valido = FileValido();
  // 200 lines hold users 1 to 33 complete, 33 * 6 = 198, and two lines of user 34.
  Scrivi(Unisci(Righe(valido).mid(0, 200)));
  CaricaUtenti();
  ASSERT_TRUE(FileUtentiDanneggiato);
  // What was read before the damage stays for the administrator to repair.
  EXPECT_EQ(TabellaUtenti[1].Nome, QStringLiteral("MARIO"));
  // A successful save lowers the damage flag at once; the load that follows confirms it from the
  // file itself.
  ASSERT_TRUE(SalvaUtenti());
  EXPECT_FALSE(FileUtentiDanneggiato);
  CaricaUtenti();
  EXPECT_FALSE(FileUtentiDanneggiato);
  EXPECT_TRUE(VerificaUtente(QStringLiteral("MARIO"), QStringLiteral("PW"), false));
}

TEST_F(FileUtentiTest, UnSalvataggioFallitoSiSegnala) {
  // A folder that does not exist makes the save fail before anything can be written.
  DirArchivi = DirDati + QStringLiteral("/NonEsiste");
  EXPECT_FALSE(SalvaUtenti());
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("Errore: Impossibile salvare il file degli utenti")));
  EXPECT_TRUE(LogDebug().join(u'\n').contains(QStringLiteral("File utenti non salvato")));
  // A failed save must not leave its I/O error pending, where a later check could take it for its
  // own.
  EXPECT_EQ(platform::RisultatoIOPendente(), 0);
}

// A save that fails half way (here the file size limit of the process, which holds even for
// the super-user) leaves the previous file whole.
TEST_F(FileUtentiTest, UnSalvataggioFallitoLasciaIlFilePrecedente) {
  const QByteArray valido = FileValido();
  ImpostaUtente(1, QStringLiteral("CAMBIATO"), QStringLiteral("X"));
  // 99 notes of 200 characters come to 19800 bytes, far beyond the limit of 4096 set below, so the
  // save is sure to break off.
  for (int n = 2; n <= NumeroUtenti; ++n) TabellaUtenti[n].Note = QString(200, QLatin1Char('n'));

  rlimit prima{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &prima), 0);
  // Going past the limit raises SIGXFSZ, which by default ends the process. Ignoring it turns the
  // event into an ordinary write error that SalvaUtenti can report.
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = prima;
  // Only the soft limit is lowered, because a process without privileges can raise that one again
  // up to the hard limit.
  limite.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const bool salvato = SalvaUtenti();
  // Limit and signal handler belong to the whole process. They are restored before any assertion
  // on the result, since an early return would leave them changed for the tests that follow.
  setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);

  EXPECT_FALSE(salvato);
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoFileUtenti(), dopo));
  EXPECT_EQ(dopo, valido);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("rimasto invariato")));
  EXPECT_EQ(QDir(DirArchivi).entryList(QDir::Files),
            QStringList{FileUtenti});  // no temporary file left behind
}

// A users file of a few users fits in the write buffer, so a full disk meets the save only
// when it is flushed: the save must fail and the previous file stay whole (it once became
// empty, and the next start let only the administrator in).
TEST_F(FileUtentiTest, UnDiscoPienoNonSvuotaIlFileUtenti) {
  const QByteArray valido = FileValido();
  // Guards the premise of the test: a file larger than the buffer would meet the full disk during
  // a write, not at the flush.
  ASSERT_LT(valido.size(), 16 * 1024);
  ImpostaUtente(1, QStringLiteral("CAMBIATO"), QStringLiteral("X"));

  bool salvato = true;
  {
    // The inner block ends the life of disco before the file is read back and the messages are
    // checked.
    test::DiscoPieno disco(100);
    salvato = SalvaUtenti();
  }

  EXPECT_FALSE(salvato);
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(PercorsoFileUtenti(), dopo));
  EXPECT_EQ(dopo, valido);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("rimasto invariato")));
  EXPECT_EQ(QDir(DirArchivi).entryList(QDir::Files), QStringList{FileUtenti});
}

}  // namespace
}  // namespace qo
