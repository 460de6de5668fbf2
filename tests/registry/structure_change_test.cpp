// Changing the structure of a live archive: every record keeps its values under the new layout,
// records on disk that the element list does not know survive, and a failure leaves the
// archive as it was.

#include "registry/structure/structure_change.h"

#include "archive_fixture.h"
#include "registry/archive/archive_structure.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::FileProva;
using test::Prova;
using test::RecordProva;

const QString StrutturaProva = QStringLiteral("PROVA.A1K");

TEST(StrutturaOrigini, OgniCampoNuovoPrendeIlSuoValore) {
  const struct {
    const char* nome;
    int operazione, arita, p, q;
    std::vector<int> atteso;
  } casi[] = {
      {"modifica", 1, 4, 2, 0, {0, 1, 2, 3, 4}},
      {"elimina il secondo", 2, 4, 2, 0, {0, 1, 3, 4}},
      {"aggiunge in testa", 3, 3, 1, 0, {0, 0, 1, 2, 3}},
      {"aggiunge in fondo", 3, 3, 4, 0, {0, 1, 2, 3, 0}},
      {"sposta 2 in 5", 4, 6, 2, 5, {0, 1, 3, 4, 5, 2, 6}},
      {"sposta 5 in 2", 4, 6, 5, 2, {0, 1, 5, 2, 3, 4, 6}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(OrigineCampiNuovi(c.operazione, c.arita, c.p, c.q), c.atteso);
  }
}

class StrutturaTest : public test::ArchivioTest {
 protected:
  // Records 1..5, the third deleted; codes 101..105.
  static std::vector<RecordProva> Cinque() {
    std::vector<RecordProva> r;
    for (int i = 1; i <= 5; ++i)
      r.push_back({100 + i, i == 3 ? 'A' : 'R', QStringLiteral("C%1").arg(i),
                   QStringLiteral("  Nome\t%1 ").arg(i)});
    return r;
  }
  void SetUp() override {
    ArchivioTest::SetUp();
    CreaArchivioProva(Prova, Cinque());
    ASSERT_TRUE(CaricaArchivio(a_.p, Prova, false, true));
    a_->NOME_ARCH7 = Prova;
  }
  // The value of every field of every live record, in file order.
  std::vector<QStringList> Valori() {
    std::vector<QStringList> valori;
    const int dimensione = DimensioneRecord(a_->TP_ARC);
    const QByteArray dati = Leggi(FileProva);
    for (qsizetype pos = 0; pos + dimensione <= dati.size(); pos += dimensione) {
      std::int32_t codice = 0;
      char stato = 0;
      REC_254 testo;
      bool errate = false;
      ScomponiRecordArchivio(a_->TP_ARC, dati.mid(pos, dimensione), codice, stato, testo.s, errate);
      QStringList riga = {QString::number(codice)};
      for (int k = 1; k <= a_->Arita; ++k) riga << LeggiCampoPulito(a_.p, testo, k);
      valori.push_back(riga);
    }
    return valori;
  }
  QStringList Nomi() const {
    QStringList nomi;
    for (int k = 1; k <= a_->Arita; ++k) nomi << a_->DatiCampi[std::size_t(k)].NomeCampo;
    return nomi;
  }
  test::ContestoProva a_;
};

// A field added between the two: every record keeps its code and values, gets the new field
// blank, the deleted record is dropped and a record appended meanwhile by another station
// (not in the element list) survives; the old files stay as copies.
TEST_F(StrutturaTest, AggiungereUnCampoConservaOgniRecord) {
  std::vector<RecordProva> suDisco = Cinque();
  suDisco.push_back({106, 'R', QStringLiteral("C6"), QStringLiteral("Altra postazione")});
  Scrivi(FileProva, Immagine(suDisco));
  const QByteArray strutturaPrima = Leggi(StrutturaProva);
  const QByteArray recordPrima = Leggi(FileProva);
  NumokPredefinitoScelto = 1;
  ArrnmPredefinitoScelto = 12;

  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 2, 15, QStringLiteral("Prezzo")));
  EXPECT_TRUE(StrutturaVariata);
  EXPECT_EQ(Nomi(), (QStringList{QStringLiteral("CODICE"), QStringLiteral("Prezzo"),
                                 QStringLiteral("Ragione Sociale")}));
  const INF_CAMPI& nuovo = a_->DatiCampi[2];
  EXPECT_EQ(nuovo.InizioCampo, 11);
  EXPECT_EQ(nuovo.LunghCampo, 15);
  EXPECT_EQ(nuovo.NUMOK, 1);
  EXPECT_EQ(nuovo.ARRNM, 12);
  EXPECT_EQ(nuovo.LHELP, QStringLiteral("Prezzo"));
  EXPECT_EQ(nuovo.NFTAB, QStringLiteral("P_Prezzo"));
  EXPECT_EQ(a_->DatiCampi[3].InizioCampo, 26);
  EXPECT_EQ(a_->TP_ARC, 2);  // 55 characters: the records of 100
  // Leading and trailing blanks and control characters go through the rewrite.
  EXPECT_EQ(Valori(), (std::vector<QStringList>{
                          {"101", "C1", "", "Nome1"},
                          {"102", "C2", "", "Nome2"},
                          {"104", "C4", "", "Nome4"},
                          {"105", "C5", "", "Nome5"},
                          {"106", "C6", "", "Altra postazione"},
                      }));
  EXPECT_EQ(Leggi(QStringLiteral("PROVA.SsR")), recordPrima);
  EXPECT_EQ(Leggi(QStringLiteral("PROVA.SsK")), strutturaPrima);
  EXPECT_FALSE(QFile::exists(File(FileProva + QStringLiteral(".nuovo"))));
  EXPECT_FALSE(QFile::exists(File(StrutturaProva + QStringLiteral(".nuovo"))));
  // The archive was loaded again from the new files.
  EXPECT_EQ(ContaElementi(a_->PE), 5);
  EXPECT_EQ(LeggiCampoElementoPulito(a_.p, UltimoElemento(a_->PE), 3),
            QStringLiteral("Altra postazione"));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

TEST_F(StrutturaTest, SpostareEdEliminareMantengonoIValori) {
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 3, 5, QStringLiteral("Nota")));
  a_->DatiCampi[1].Colore = 255;
  SalvaStrutturaArchivio(a_.p, true, false);
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, SpostaCampo, 1, 3, QString()));
  EXPECT_EQ(Nomi(), (QStringList{QStringLiteral("Ragione Sociale"), QStringLiteral("Nota"),
                                 QStringLiteral("CODICE")}));
  EXPECT_EQ(a_->DatiCampi[3].Colore, 255);
  EXPECT_EQ(a_->DatiCampi[3].InizioCampo, 36);
  EXPECT_EQ(Valori().front(), (QStringList{"101", "Nome1", "", "C1"}));
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, EliminaCampo, 2, 0, QString()));
  EXPECT_EQ(Nomi(), (QStringList{QStringLiteral("Ragione Sociale"), QStringLiteral("CODICE")}));
  EXPECT_TRUE(a_->DatiCampi[3].NomeCampo.isEmpty());
  EXPECT_EQ(Valori().back(), (QStringList{"105", "Nome5", "C5"}));
}

// A shorter field that would cut stored values: the person is told how many first; no leaves
// everything as it was.
TEST_F(StrutturaTest, AccorciareUnCampoChiedePrima) {
  const QByteArray prima = Leggi(FileProva);
  porta().Rispondi(2);
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, ModificaLunghezzaCampo, 2, 4, QString()));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  // "Nome1" .. "Nome5" but the deleted third: four values longer than 4 characters.
  EXPECT_TRUE(porta().messaggi[0].testo.startsWith(
      QStringLiteral("4 valori del campo \"Ragione Sociale\" sono piu' lunghi di 4 caratteri")));
  EXPECT_EQ(Leggi(FileProva), prima);
  EXPECT_EQ(a_->DatiCampi[2].LunghCampo, 30);

  porta().Rispondi(1);
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, ModificaLunghezzaCampo, 2, 4, QString()));
  EXPECT_EQ(a_->DatiCampi[2].LunghCampo, 4);
  EXPECT_EQ(Valori().front(), (QStringList{"101", "C1", "Nome"}));
  // Lengthening asks nothing.
  NuoviMessaggi();
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, ModificaLunghezzaCampo, 2, 40, QString()));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(StrutturaTest, ICambiamentiImpossibiliSonoRifiutati) {
  const QByteArray prima = Leggi(FileProva);
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, EliminaCampo, 1, 0, QString()));
  NuoviMessaggi();
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, EliminaCampo, 1, 0, QString()));
  EXPECT_EQ(porta().testiMostrati(), QStringList{QStringLiteral("Errore: Esiste un solo campo")});
  // A length above the room is cut to the room, with the message.
  NuoviMessaggi();
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, ModificaLunghezzaCampo, 1, 5000, QString()));
  EXPECT_EQ(a_->DatiCampi[1].LunghCampo, 999);
  EXPECT_TRUE(Mostrato(QStringLiteral("La lunghezza massima di un campo è pari a 999 caratteri")));
  // A record already at its longest takes no further field.
  for (int i = 0; i < 14; ++i)
    ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 999, QStringLiteral("X")));
  const int lunghezza = a_->DatiCampi[std::size_t(a_->Arita)].InizioCampo +
                        a_->DatiCampi[std::size_t(a_->Arita)].LunghCampo - 1;
  ASSERT_EQ(lunghezza, 14985);
  ASSERT_TRUE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 10, QStringLiteral("Y")));
  EXPECT_EQ(a_->DatiCampi[1].LunghCampo, 1);
  NuoviMessaggi();
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 10, QStringLiteral("Z")));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Raggiunta la lunghezza max del record")});
  (void)prima;
}

TEST_F(StrutturaTest, NonPiuDiDuecentoquarantaCampi) {
  TINF_CAMPI campi;
  AzzeraDefinizioniCampi(campi);
  for (int k = 1; k <= MaxCampiArchivio; ++k) {
    campi[std::size_t(k)].NomeCampo = QStringLiteral("C%1").arg(k);
    campi[std::size_t(k)].InizioCampo = k;
    campi[std::size_t(k)].LunghCampo = 1;
  }
  SAVE_A1K(Prova, MaxCampiArchivio, 101, campi, 7);
  Scrivi(FileProva, QByteArray());
  LiberaElementi(a_.p);
  ASSERT_TRUE(CaricaArchivio(a_.p, Prova, false, true));
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 1, QStringLiteral("Troppi")));
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{QStringLiteral("Errore: Raggiunto il max numero di campi")});
}

// A full disk while the new files are written, another station holding the archive, or a record
// file that cannot be read: the archive stays exactly as it was and the person is told.
TEST_F(StrutturaTest, UnGuastoLasciaLArchivioComEra) {
  const QByteArray record = Leggi(FileProva);
  const QByteArray struttura = Leggi(StrutturaProva);
  const auto verifica = [&](const char* caso) {
    SCOPED_TRACE(caso);
    EXPECT_EQ(Leggi(FileProva), record);
    EXPECT_EQ(Leggi(StrutturaProva), struttura);
    EXPECT_EQ(a_->Arita, 2);
    EXPECT_EQ(a_->DatiCampi[2].NomeCampo, QStringLiteral("Ragione Sociale"));
    EXPECT_FALSE(QFile::exists(File(FileProva + QStringLiteral(".nuovo"))));
    EXPECT_FALSE(QFile::exists(File(StrutturaProva + QStringLiteral(".nuovo"))));
    EXPECT_TRUE(Mostrato(QStringLiteral("Impossibile modificare la struttura")) ||
                Mostrato(QStringLiteral("L'archivio non e' stato modificato")))
        << porta().testiMostrati().join('\n').toStdString();
    EXPECT_FALSE(StrutturaVariata);
    NuoviMessaggi();
  };
  {
    test::DiscoPieno pieno(100);
    EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 10, QStringLiteral("X")));
  }
  verifica("disco pieno");

  ModoReteStazione(true);
  QFile slot(DirArchivi + QStringLiteral("/InfoMu.dat"));
  ASSERT_TRUE(slot.open(QIODevice::ReadWrite));
  ASSERT_TRUE(slot.seek(qint64(SlotMultiUtArchivio(a_.p)) * 4));
  slot.write(QByteArray("\x10\x27\0\0", 4));  // 10000: another station writes
  slot.close();
  porta().Rispondi(2);
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, AggiungiCampo, 1, 10, QStringLiteral("X")));
  verifica("archivio occupato");
  ModoRete = false;

  UltimoElemento(a_->PE)->NUM_REC = 40;
  EXPECT_FALSE(AggiornaStrutturaArchivio(a_.p, SpostaCampo, 1, 2, QString()));
  verifica("elemento oltre la fine del file");
}

}  // namespace
}  // namespace qo
