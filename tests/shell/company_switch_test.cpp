#include "shell/company_switch.h"

#include "cashjournal/active_account.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/editor/line_editor_windows.h"
#include "document_lines/entry/price_table.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "document_header/header_store.h"
#include "document_header/number_chooser.h"
#include "document_header/party_binding.h"
#include "document_header/header_editor_window.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "document_output/document_output.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/last_used_choices.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/users/users.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/preset_values.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/search_groups_window.h"
#include "shell/program_data.h"
#include "shell/program_data_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qo {
namespace {

QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

void Scrivi(const QString& percorso, const QByteArray& dati) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(percorso).absolutePath()));
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(dati);
}

class CambioAziendaTest : public test::DatiProgrammaTest {
 protected:
  void SetUp() override {
    DatiProgrammaTest::SetUp();
    StessaPersonalizzazioneOk = false;
    CambioAziendaConAccessiOk = false;
  }
  QString Sys(const QString& nome) const { return DirSys + QLatin1Char('/') + nome; }
  QString Azienda(const QString& cartella, const QString& nome) const {
    return DirDati + QLatin1Char('/') + cartella + QLatin1Char('/') + nome;
  }
};

TEST_F(CambioAziendaTest, CopiePerPostazione) {
  ImpostaCartelleBase(QStringLiteral(".Archivi"));
  ASSERT_TRUE(QDir().mkpath(CartellaArchivi()));
  const struct {
    int postazione;
    const char* contenuto;
    const char* nome;
  } postazioni[] = {{1, "uno", "CLIENTI_m_01.dat"},
                    {2, "due", "CLIENTI_m_02.dat"},
                    {7, "sette", "CLIENTI_m_03.dat"}};  // kept within the 3 stations
  NumPostazioni = 3;
  for (const auto& p : postazioni) {
    NumPostazione = p.postazione;
    Scrivi(Sys(QStringLiteral("CLIENTI_m.dat")), p.contenuto);
    SalvaFileAzienda(DirSys, QStringLiteral("CLIENTI_m"));
  }
  for (const auto& p : postazioni)
    EXPECT_EQ(Leggi(Azienda(QStringLiteral("Archivi"), QLatin1String(p.nome))), p.contenuto);

  // Restoring: the station's copy, else the plain copy, else the file stays as it was.
  Scrivi(Azienda(QStringLiteral("Archivi"), QStringLiteral("ARTICOLI_m.dat")), "semplice");
  Scrivi(Sys(QStringLiteral("ARTICOLI_m.dat")), "precedente");
  Scrivi(Sys(QStringLiteral("FORNITOR_m.dat")), "precedente");
  NumPostazione = 2;
  RipristinaFileAzienda(DirSys, QStringLiteral("CLIENTI_m"));
  RipristinaFileAzienda(DirSys, QStringLiteral("ARTICOLI_m"));
  RipristinaFileAzienda(DirSys, QStringLiteral("FORNITOR_m"));
  EXPECT_EQ(Leggi(Sys(QStringLiteral("CLIENTI_m.dat"))), "due");
  EXPECT_EQ(Leggi(Sys(QStringLiteral("ARTICOLI_m.dat"))), "semplice");
  EXPECT_EQ(Leggi(Sys(QStringLiteral("FORNITOR_m.dat"))), "precedente");
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(CambioAziendaTest, FileScambiati) {
  EXPECT_EQ(FileAziendaDaScambiare(true), QStringList({"qoSys", "qoultima", "CLIENTI_m",
                                                       "FORNITOR_m", "ARTICOLI_m", "CONTATTI_m"}));
  NomeArchivioContatti = QStringLiteral("PERSONE");
  EXPECT_EQ(FileAziendaDaScambiare(false),
            QStringList({"CLIENTI_m", "FORNITOR_m", "ARTICOLI_m", "PERSONE_m"}));
}

// Two companies: the first in Dati/Archivi, the second in Dati/Archivi_02 with its own
// system settings (CodMovIncassi "B02") and customers' options stored for station 1.
TEST_F(CambioAziendaTest, CambioScambiaIFileDiPersonalizzazioneERicarica) {
  const struct {
    const char* nome;
    bool scambiaImpostazioni;
    const char* codiceDopo;
  } casi[] = {{"PersonalizzazionePerAzienda", true, "B02"},
              {"StessaPersonalizzazione", false, "A01"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    IniziaDatiProgr();
    ASSERT_FALSE(ProgrammaDaChiudere);
    CodMovIncassi = QStringLiteral("B02");
    ASSERT_TRUE(SaveDatiSistema());
    ASSERT_TRUE(QDir().mkpath(Azienda(QStringLiteral("Archivi_02"), QString())));
    ASSERT_TRUE(QFile::copy(Sys(QStringLiteral("qoSys.dat")),
                            Azienda(QStringLiteral("Archivi_02"), QStringLiteral("qoSys_01.dat"))));
    Scrivi(Azienda(QStringLiteral("Archivi_02"), QStringLiteral("CLIENTI_m_01.dat")), "clienti 02");
    for (const char* archivio : {"CLIENTI", "FORNITOR", "ARTICOLI", "CONTATTI"}) {
      for (const char* estensione : {".A1K", ".A1R"}) {
        const QString nome = QLatin1String(archivio) + QLatin1String(estensione);
        QFile::copy(PercorsoArchivi(nome), Azienda(QStringLiteral("Archivi_02"), nome));
      }
    }
    CodMovIncassi = QStringLiteral("A01");
    ASSERT_TRUE(SaveDatiSistema());
    Scrivi(Sys(QStringLiteral("CLIENTI_m.dat")), "clienti 01");
    const QByteArray sistemaPrima = Leggi(Sys(QStringLiteral("qoSys.dat")));

    CambiaFileAzienda(QStringLiteral(".Archivi_02"), c.scambiaImpostazioni);

    EXPECT_FALSE(ProgrammaDaChiudere);
    EXPECT_EQ(CartellaArchivi(), DirDati + QStringLiteral("/Archivi_02/"));
    EXPECT_EQ(CodMovIncassi, QLatin1String(c.codiceDopo));
    ASSERT_NE(ArchivioClienti, nullptr);
    EXPECT_GT(ArchivioClienti->Arita, 0);
    // The company left keeps its copies; the new one's are in use.
    EXPECT_EQ(Leggi(Azienda(QStringLiteral("Archivi"), QStringLiteral("CLIENTI_m_01.dat"))),
              "clienti 01");
    EXPECT_EQ(Leggi(Sys(QStringLiteral("CLIENTI_m.dat"))), "clienti 02");
    EXPECT_EQ(QFileInfo::exists(Azienda(QStringLiteral("Archivi"), QStringLiteral("qoSys_01.dat"))),
              c.scambiaImpostazioni);
    if (c.scambiaImpostazioni)
      EXPECT_EQ(Leggi(Azienda(QStringLiteral("Archivi"), QStringLiteral("qoSys_01.dat"))),
                sistemaPrima);
    // The folder settings file names the new company.
    ImpostaCartelleBase(QStringLiteral(".Nulla"));
    LoadDatiSistema();
    EXPECT_EQ(DirArchivi, QStringLiteral(".Archivi_02/"));

    // Back to the first company for the next case.
    CambiaFileAzienda(QStringLiteral(".Archivi"), c.scambiaImpostazioni);
    EXPECT_EQ(CodMovIncassi, QStringLiteral("A01"));
    ASSERT_TRUE(QDir(Azienda(QStringLiteral("Archivi_02"), QString())).removeRecursively());
    QFile::remove(Azienda(QStringLiteral("Archivi"), QStringLiteral("qoSys_01.dat")));
  }
}

// The current company's copy cannot be kept (its name is taken by a folder): the switch
// is given up before any common file is overwritten and the current company goes on.
TEST_F(CambioAziendaTest, CopiaNonSalvataAnnullaIlCambio) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  ASSERT_TRUE(QDir().mkpath(Azienda(QStringLiteral("Archivi_02"), QString())));
  Scrivi(Azienda(QStringLiteral("Archivi_02"), QStringLiteral("CLIENTI_m_01.dat")), "clienti 02");
  Scrivi(Sys(QStringLiteral("CLIENTI_m.dat")), "clienti 01");
  ASSERT_TRUE(
      QDir().mkpath(PercorsoArchivi(NomeFileAziendaPostazione(QStringLiteral("CLIENTI_m")))));
  const QString archivi = CartellaArchivi();
  const QString cartelle = DirDati + QStringLiteral("/3Dir_Sys.dat");
  const QByteArray cartellePrima = Leggi(cartelle);

  CambiaFileAzienda(QStringLiteral(".Archivi_02"), true);

  EXPECT_TRUE(
      porta().testiMostrati().join('\n').contains(QStringLiteral("Cambio di azienda annullato")));
  EXPECT_FALSE(ProgrammaDaChiudere);
  EXPECT_EQ(CartellaArchivi(), archivi);
  EXPECT_EQ(Leggi(Sys(QStringLiteral("CLIENTI_m.dat"))), "clienti 01");
  EXPECT_EQ(Leggi(cartelle), cartellePrima);  // the folder settings name no other company
}

TEST_F(CambioAziendaTest, FileTemporaneiCancellatiSoloNellaCartellaDelProgramma) {
  IniziaDatiProgr();
  QTemporaryDir corrente;
  ASSERT_TRUE(corrente.isValid());
  const QString precedente = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(corrente.path()));
  const QStringList cartelle = {DirProgramma, corrente.path(), DirTmp};
  for (const QString& cartella : cartelle)
    for (const QString& nome : FileUscitaTemporanei)
      Scrivi(cartella + QLatin1Char('/') + nome, "sospeso");

  CambiaFileAzienda(QStringLiteral(".Archivi"), true);
  QDir::setCurrent(precedente);

  for (const QString& nome : FileUscitaTemporanei) {
    SCOPED_TRACE(nome.toStdString());
    EXPECT_FALSE(QFileInfo::exists(DirProgramma + QLatin1Char('/') + nome));
    EXPECT_TRUE(QFileInfo::exists(corrente.path() + QLatin1Char('/') + nome));
    EXPECT_TRUE(QFileInfo::exists(DirTmp + QLatin1Char('/') + nome));
  }
}

TEST_F(CambioAziendaTest, CartellaVuotaOSceltaAnnullataNonCambiaNulla) {
  IniziaDatiProgr();
  RecArchivio* clienti = ArchivioClienti;
  ImpostaBufferLog(LogGenerale, QString());
  CambiaFileAzienda(QStringLiteral("  "), true);
  EXPECT_EQ(ArchivioClienti, clienti);
  // The company list is closed without a choice: nothing happens and nothing is logged.
  int mostrate = 0;
  porta().gestori[QStringLiteral("TFormMultAz")] = [&mostrate](QDialog& d) {
    ++mostrate;
    d.reject();
  };
  EXPECT_TRUE(CambiaAzienda(false));
  EXPECT_EQ(mostrate, 1);
  EXPECT_EQ(ArchivioClienti, clienti);
  EXPECT_TRUE(LeggiBufferLog(LogGenerale).isEmpty());
}

// The data of the company left are not read for the next one: its current document with its
// rows, the parameters of its document type, the warnings given on its rows and its record
// files left open. The run's own state stays: the program folder, the user logged in, a
// change with user management already made.
TEST_F(CambioAziendaTest, IlCambioDimenticaLAziendaLasciataMaNonLEsecuzione) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  ASSERT_NE(ArchivioClienti, nullptr);
  const QString programma = DirProgramma;
  NumUtenteAttivo = 3;
  NomeUtenteAttivo = QStringLiteral("MARIA");
  CambioAziendaConAccessiOk = true;

  TipoDocAttivo = TipoDocFattura;
  AnnoDocAttivo = 2024;
  NumDocAttivo = 57;
  ChiaveDocAttiva.NumDocu = 57;
  TestataDocAttiva.REC.NOMECLIFATT = 12;
  AccodaRigaDescrizione(QStringLiteral("Consulenza"));
  PrefissoNumero = QStringLiteral("A/");
  NomeFileParamDoc = DirSys + QStringLiteral("/Fatture.par");
  UltimaChiaveAvvisoCosto = QStringLiteral("57-1");
  RecArchivio lasciato;
  lasciato.TipoArc7 = AClienti7;
  lasciato.NOME_ARCH7 = NomeArchivioClienti;
  lasciato.TP_ARC = ArchivioClienti->TP_ARC;
  ASSERT_TRUE(ApriArchivio(&lasciato, true, false));
  ASSERT_GE(NumeroRecordArchivio(&lasciato), 0);

  CambiaFileAzienda(QStringLiteral(".Archivi"), true);

  ASSERT_FALSE(ProgrammaDaChiudere);
  EXPECT_EQ(RigheDocAttivo, nullptr);
  EXPECT_EQ(UltimaRigaDocAttivo, nullptr);
  EXPECT_EQ(NumDocAttivo, 0);
  EXPECT_EQ(ChiaveDocAttiva.NumDocu, 0);
  EXPECT_EQ(TestataDocAttiva.REC.NOMECLIFATT, 0);
  EXPECT_TRUE(PrefissoNumero.isEmpty());
  EXPECT_TRUE(NomeFileParamDoc.isEmpty());
  EXPECT_TRUE(UltimaChiaveAvvisoCosto.isEmpty());
  EXPECT_EQ(NumeroRecordArchivio(&lasciato), -1);

  EXPECT_EQ(DirProgramma, programma);
  EXPECT_EQ(NumUtenteAttivo, 3);
  EXPECT_EQ(NomeUtenteAttivo, QStringLiteral("MARIA"));
  EXPECT_TRUE(CambioAziendaConAccessiOk);
  ASSERT_NE(ArchivioClienti, nullptr);
  EXPECT_GT(ArchivioClienti->Arita, 0);
}

// What the company left had loaded or chosen is not taken for the next one either: the lookup
// table loaded last and the last choices of its document type (a save of either would write
// into the company left), its last PDF, the registry of its header's party, the questions in
// use, the numbers of a batch, the labels of its cost lines and the kind of its active account.
// The run's own state stays: the table window, the remembered choices of the windows and the
// categories counter, which keeps counting so that the main window takes the new company's
// categories as a change.
TEST_F(CambioAziendaTest, IlCambioDimenticaTabellaEScelteDellAziendaLasciata) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  const QString tabella = PercorsoTabella(QStringLiteral("Pagamenti"));
  Scrivi(tabella, "30gg\r\nTrenta giorni\r\n");
  // Loaded as the table window loads it.
  TabellaAperta = tabella;
  LeggiTabella(TabellaAperta, false, false);
  TipoDocAttivo = TipoDocFattura;
  CaricaUltimeScelteDoc();
  ASSERT_FALSE(NomeFileUltimeScelte.isEmpty());
  RicercaParteCodice = true;
  UltimoPdfCreato = DirDati + QStringLiteral("/Archivi/Pdf/FT 57.pdf");
  ArchivioIntestatario = ArchivioClienti;
  RuoloIntestatario = QStringLiteral("Destinatario");
  NumDomandeUsate = 1;
  ListaDomandeUsate[1] = 4;
  ElencoNumeriDoc = QStringLiteral("56-57");
  EtichettaTrasporto = QStringLiteral("Porto");
  SchedaUnicaOk = true;
  AiutoGruppiVisibile = true;
  const TFormTabell* finestraTabella = FormTabell;
  ASSERT_NE(finestraTabella, nullptr);
  const int categorieViste = ContatoreCategorie;

  CambiaFileAzienda(QStringLiteral(".Archivi"), true);

  ASSERT_FALSE(ProgrammaDaChiudere);
  EXPECT_TRUE(TabellaAperta.isEmpty());
  EXPECT_FALSE(ScriviTabella());
  EXPECT_EQ(Leggi(tabella), "30gg\r\nTrenta giorni\r\n");
  EXPECT_TRUE(NomeFileUltimeScelte.isEmpty());
  EXPECT_FALSE(SalvaUltimeScelteDoc());
  EXPECT_FALSE(RicercaParteCodice);
  EXPECT_TRUE(UltimoPdfCreato.isEmpty());
  EXPECT_EQ(ArchivioIntestatario, nullptr);
  EXPECT_TRUE(RuoloIntestatario.isEmpty());
  EXPECT_EQ(NumDomandeUsate, 0);
  EXPECT_EQ(ListaDomandeUsate[1], 0);
  EXPECT_TRUE(ElencoNumeriDoc.isEmpty());
  EXPECT_EQ(EtichettaTrasporto, QStringLiteral("Trasporto"));
  EXPECT_FALSE(SchedaUnicaOk);

  EXPECT_EQ(FormTabell, finestraTabella);
  EXPECT_TRUE(AiutoGruppiVisibile);
  EXPECT_GT(ContatoreCategorie, categorieViste);
}

// Nor are the elements and records of its registries that the document and record editors
// kept: the party preset for a document and its figures, the party and series of a succession
// of new documents, the unlock and state copies of its header, the current row's article with
// the party's VAT rate and the price table loaded last, the record editor's archive, element
// and record, and the preset values queued for an insertion. Each would be read for the new
// company (an element of a freed registry, a record of another layout). The windows and the
// choices the person made in them stay.
TEST_F(CambioAziendaTest, IlCambioDimenticaGliElementiDeiSuoiArchivi) {
  IniziaDatiProgr();
  ASSERT_FALSE(ProgrammaDaChiudere);
  ELEM cliente;
  ELEM articolo;
  ClienteDocPresetOk = true;
  ClienteDocPreset = &cliente;
  ElementoStessoCliente = &cliente;
  FidoIntestatario = 5000.0;
  SaldoIntestatario = 1200.0;
  NoteIntestatario = QStringLiteral("Pagamento anticipato");
  InserimentoInSuccessioneOk = true;
  BollettarioSuccessione = 2;
  AnnoSuccessione = 2024;
  ModificaSbloccataOk = true;
  StatoStampatoTestata = 1;
  ArticoloAttivo.elemento = &articolo;
  ArticoloAttivo.record = 7;
  IvaIntestatario = 22.0;
  UltimaTabellaPrezzi = 7;
  ARCHATT = ArchivioClienti;
  ElementoAttivo = &cliente;
  RecordAttivo.s = QStringLiteral("ROSSI SRL");
  ListaCampiPreimpostati = QStringLiteral("3|");
  RecordPreimpostato = QStringLiteral("ROSSI SRL");
  AggiornaDestinazioneOk = true;
  LarghezzaGruppoStato = 240;
  const TFormMfat1* testata = &FinestraTestata();
  const TFormMfat3* dettaglio = &FinestraDettaglio();

  CambiaFileAzienda(QStringLiteral(".Archivi"), true);

  ASSERT_FALSE(ProgrammaDaChiudere);
  EXPECT_FALSE(ClienteDocPresetOk);
  EXPECT_EQ(ClienteDocPreset, nullptr);
  EXPECT_EQ(ElementoStessoCliente, nullptr);
  EXPECT_EQ(FidoIntestatario, 0.0);
  EXPECT_EQ(SaldoIntestatario, 0.0);
  EXPECT_TRUE(NoteIntestatario.isEmpty());
  EXPECT_FALSE(InserimentoInSuccessioneOk);
  EXPECT_EQ(BollettarioSuccessione, -1);
  EXPECT_EQ(AnnoSuccessione, -1);
  EXPECT_FALSE(ModificaSbloccataOk);
  EXPECT_EQ(StatoStampatoTestata, 0);
  EXPECT_EQ(ArticoloAttivo.elemento, nullptr);
  EXPECT_EQ(ArticoloAttivo.record, 0);
  EXPECT_EQ(IvaIntestatario, 0.0);
  EXPECT_EQ(UltimaTabellaPrezzi, 0);
  EXPECT_EQ(ARCHATT, nullptr);
  EXPECT_EQ(ElementoAttivo, nullptr);
  EXPECT_TRUE(RecordAttivo.s.isEmpty());
  EXPECT_TRUE(ListaCampiPreimpostati.isEmpty());
  EXPECT_TRUE(RecordPreimpostato.isEmpty());

  EXPECT_EQ(FormMfat1, testata);
  EXPECT_EQ(FormMfat3, dettaglio);
  EXPECT_TRUE(AggiornaDestinazioneOk);
  EXPECT_EQ(LarghezzaGruppoStato, 240);
}

TEST_F(CambioAziendaTest, LoginDopoIlCambio) {
  const struct {
    const char* nome;
    bool avvio, cambioPrecedente, noPassword, login;
  } casi[] = {
      {"AvvioSempre", true, true, true, true},
      {"PrimoCambio", false, false, true, true},
      {"OpzioneSpenta", false, true, false, true},
      {"CambioSuccessivoSenzaPassword", false, true, true, false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    CambioAziendaConAccessiOk = c.cambioPrecedente;
    NoPasswordCambioAziendaOk = c.noPassword;
    EXPECT_EQ(LoginCambioAziendaRichiesto(c.avvio), c.login);
  }
}

}  // namespace
}  // namespace qo
