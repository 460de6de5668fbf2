// The two editors of one stored movement, driven as a person would through the scripted
// interaction port: a corrected row read back from the file's bytes, a cancelled row a record
// of zeros in its place, the article's stock untouched, and the refusals (numbers that are no
// numbers, a missing, locked or damaged journal) that leave the stored file as it was.

#include "warehouse/journal/journal_entry_editors.h"
#include "warehouse/journal/journal_entry_editor_windows.h"

#include "journal_fixture.h"

#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "platform/radio_group.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/element_text.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::Clicca;
using test::Controllo;

class EditorMovimentiTest : public test::GiornalePnotaTest {
 protected:
  // The article's field as its record file holds it.
  QString Campo(const char* codice, int numero) {
    RecArchivio* a = ArchivioArticoli;
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      if (LeggiCampoElementoNumPulito(a, e, 1) != QString::fromLatin1(codice)) continue;
      QString testo;
      if (!ApriArchivio(a, false, true)) return QStringLiteral("(archivio non aperto)");
      LeggiAnagrafica(a, e->NUM_REC, testo);
      ChiudiArchivio(a);
      return LeggiCampoNumPulito(a, REC_254{testo}, numero);
    }
    return QStringLiteral("(articolo assente)");
  }
};

TEST_F(EditorMovimentiTest, CorrezioneRiscriveSoloLaRigaENonToccaLaGiacenza) {
  const QByteArray prima = File(false);
  const QString giacenza = Campo("A1", 22);
  ASSERT_EQ(giacenza, QStringLiteral("9"));
  porta().gestori[QStringLiteral("FormPnMmod")] = [](QDialog& d) {
    // What the person sees of the sale of 5 February.
    EXPECT_EQ(Controllo<QGroupBox>(d, QStringLiteral("GroupBox1"))->title(),
              QStringLiteral(" N. 2 "));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit1"))->text(), QStringLiteral("A1"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit3"))->text(), QStringLiteral("3"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit9"))->text(),
              QStringLiteral("Rossi Srl"));
    EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit12"))->text(), QStringLiteral("N"));
    EXPECT_EQ(Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->date(),
              QDate(2024, 2, 5));
    EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("Modifica Dati Prima Nota Movimenti")));
    EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
        << test::DifettiAdattamento(d).join(QLatin1Char('\n')).toStdString();
    test::Scrivi(d, QStringLiteral("Edit2"), QStringLiteral("Vite M6 zincata"));
    test::Scrivi(d, QStringLiteral("Edit3"), QStringLiteral("4,5"));
    test::Scrivi(d, QStringLiteral("Edit12"), QStringLiteral("si"));
    // A date of another year: the row stays in the 2024 file with the new day and month.
    Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(QDate(2025, 7, 9));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(ModificaRecPnotaMag(2, 2024));

  const QByteArray dopo = File(false);
  ASSERT_EQ(dopo.size(), prima.size());
  // Every other record byte for byte as it was.
  EXPECT_EQ(dopo.left(2 * DimRecPnotaMag), prima.left(2 * DimRecPnotaMag));
  EXPECT_EQ(dopo.mid(3 * DimRecPnotaMag), prima.mid(3 * DimRecPnotaMag));
  const REC_PNOT2v r = Riga(2, false);
  EXPECT_EQ(r.NumPN, 2);
  EXPECT_EQ(r.TpMovPN, 3);
  EXPECT_EQ(r.PNG, 9);
  EXPECT_EQ(r.PNM, 7);
  EXPECT_EQ(r.PNA, 2024);
  EXPECT_EQ(r.Descr3, QStringLiteral("Vite M6 zincata"));
  EXPECT_DOUBLE_EQ(r.QTA, 4.5);
  EXPECT_DOUBLE_EQ(r.PnImporto, 12.0);
  EXPECT_DOUBLE_EQ(r.PnCosto, 6.10);
  EXPECT_DOUBLE_EQ(r.PnSconto, 10.0);
  EXPECT_FLOAT_EQ(r.PnIva, 22.0f);
  EXPECT_TRUE(r.PnNuovoCli);
  EXPECT_EQ(r.nBolFat, QStringLiteral("12"));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2025, false)));
  // The editor corrects the journal only: the article's current quantity is what it was.
  EXPECT_EQ(Campo("A1", 22), giacenza);
}

// A move between warehouses (kind 12) is not among the editor's kinds: saved without touching
// the kind, it keeps it; only the description changed.
TEST_F(EditorMovimentiTest, TipoFuoriElencoRestaQuelloMemorizzato) {
  const REC_PNOT2v prima = Riga(5, false);
  porta().gestori[QStringLiteral("FormPnMmod")] = [](QDialog& d) {
    EXPECT_EQ(Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"))->ItemIndex(), -1);
    test::Scrivi(d, QStringLiteral("Edit2"), QStringLiteral("Vite M6 (spostata)"));
    Clicca(d, QStringLiteral("BitBtn1"));
  };
  ASSERT_TRUE(ModificaRecPnotaMag(5, 2024));
  REC_PNOT2v atteso = prima;
  atteso.Descr3 = QStringLiteral("Vite M6 (spostata)");
  EXPECT_EQ(Record(5, false), CompattaRecPnota(atteso));
}

TEST_F(EditorMovimentiTest, NumeriNonValidiRifiutanoIlSalvataggioETengonoLaFinestra) {
  const QByteArray prima = File(false);
  struct Caso {
    const char* campo;
    const char* testo;
  };
  for (const Caso& c : {Caso{"Edit3", "tre"}, Caso{"Edit5", "12,,a"}, Caso{"Edit15", "iva"}}) {
    SCOPED_TRACE(c.campo);
    porta().messaggi.clear();
    bool rimastaAperta = false;
    porta().gestori[QStringLiteral("FormPnMmod")] = [&](QDialog& d) {
      test::Scrivi(d, QString::fromLatin1(c.campo), QString::fromLatin1(c.testo));
      Clicca(d, QStringLiteral("BitBtn1"));
      rimastaAperta = d.isVisible();
      Clicca(d, QStringLiteral("BitBtn2"));
    };
    EXPECT_FALSE(ModificaRecPnotaMag(2, 2024));
    EXPECT_TRUE(rimastaAperta);
    ASSERT_FALSE(porta().testiMostrati().isEmpty());
    EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("Dati numerici errati")))
        << porta().testiMostrati().back().toStdString();
    EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("nei dati P.N.")))
        << porta().testiMostrati().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(File(false), prima);
  }
}

TEST_F(EditorMovimentiTest, CancellazioneLasciaUnRecordVuotoAlSuoPosto) {
  const int movimenti = ContaMovimentiPnotaMag(2024, false);
  porta().Rispondi(1);  // "Confermi la cancellazione ..." yes
  porta().gestori[QStringLiteral("FormPnMmod")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("JvXPButton1"));
  };
  ASSERT_TRUE(ModificaRecPnotaMag(3, 2024));
  EXPECT_TRUE(porta().messaggi.back().testo.contains(
      QStringLiteral("Confermi la cancellazione della presente registrazione di prima nota")));
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, false), movimenti);
  // Number 3 and year 2024 kept, nine empty texts (each ended by "~"), every other byte zero
  // but the marker.
  QByteArray atteso(DimRecPnotaMag, '\0');
  atteso[0] = 3;
  atteso[10] = char(2024 & 0xFF);
  atteso[11] = char(2024 >> 8);
  atteso[73] = 9;
  for (int k = 74; k < 83; ++k) atteso[k] = '~';
  atteso[DimRecPnotaMag - 1] = 'N';
  EXPECT_EQ(Record(3, false).toHex(), atteso.toHex());

  // "No" to the question leaves the row and keeps the window.
  const QByteArray prima = File(false);
  porta().Rispondi(2);
  porta().gestori[QStringLiteral("FormPnMmod")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("JvXPButton1"));
    EXPECT_TRUE(d.isVisible());
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ModificaRecPnotaMag(2, 2024));
  EXPECT_EQ(File(false), prima);
}

// A row that cannot be read is never shown empty and saved over the stored one: the editor
// does not open, the person is told why, and no file is made or changed.
TEST_F(EditorMovimentiTest, RigaNonLeggibileNonApreLEditor) {
  // No handler: the window must not open.
  EXPECT_FALSE(ModificaRecPnotaMag(1, 2023));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2023, false)));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("impossibile leggere")));

  EXPECT_FALSE(ModificaRecPnotaMag(6, 2024));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("non esiste")));
  EXPECT_FALSE(ModificaMovimentoQta(0, 2024));

  // A damaged record (its marker lost).
  {
    QFile f(NomeFilePnotaMag(2024, false));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(4 * DimRecPnotaMag - 1));
    ASSERT_EQ(f.write("X", 1), 1);
  }
  const QByteArray danneggiato = File(false);
  EXPECT_FALSE(ModificaRecPnotaMag(3, 2024));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("danneggiata")));
  EXPECT_EQ(File(false), danneggiato);
}

// Another station writing the year's journal: the slot's question answered "no" refuses the
// editor; the journal stays as it was.
TEST_F(EditorMovimentiTest, GiornaleBloccatoDaAltraPostazione) {
  const QByteArray prima = File(false);
  ModoRete = true;
  NumPostazione = 2;
  NumPostazioni = 9;
  ASSERT_TRUE(CreaRecMultiUt(1));
  NumPostazione = 3;
  ASSERT_EQ(BloccaFileMultiUt(SlotPnotaMag(2024), false), 0);
  NumPostazione = 2;
  for (int k = 0; k < 4; ++k) porta().Rispondi(2);
  EXPECT_FALSE(ModificaRecPnotaMag(2, 2024));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("impossibile leggere")))
      << porta().testiMostrati().back().toStdString();
  porta().risposte.clear();
  NumPostazione = 3;
  SbloccaFileMultiUt(SlotPnotaMag(2024), false, false);
  NumPostazione = 2;
  ModoRete = false;
  EXPECT_EQ(File(false), prima);
}

// The file gone between opening and saving: the save is refused, the window stays, and no
// empty file takes its place.
TEST_F(EditorMovimentiTest, FileSparitoPrimaDelSalvataggio) {
  porta().gestori[QStringLiteral("FormPnMmod")] = [](QDialog& d) {
    ASSERT_TRUE(QFile::remove(NomeFilePnotaMag(2024, false)));
    Clicca(d, QStringLiteral("BitBtn1"));
    EXPECT_TRUE(d.isVisible());
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ModificaRecPnotaMag(2, 2024));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("non è stata salvata")));
  EXPECT_FALSE(QFile::exists(NomeFilePnotaMag(2024, false)));
}

TEST_F(EditorMovimentiTest, MovimentoQuantitaSalvatoDueVolteHaUnSoloAsterisco) {
  const int movimenti = ContaMovimentiPnotaMag(2024, true);
  for (int volta = 0; volta < 2; ++volta) {
    porta().gestori[QStringLiteral("FormPnMqmd")] = [](QDialog& d) {
      EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit2"))->text(),
                QStringLiteral("Vite M6"));
      EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit3"))->text(), QStringLiteral("-3"));
      EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit5"))->text(), QStringLiteral("10"));
      EXPECT_EQ(Controllo<QLineEdit>(d, QStringLiteral("Edit6"))->text(), QStringLiteral("7"));
      auto* tipo = Controllo<platform::GruppoRadio>(d, QStringLiteral("RadioGroup1"));
      EXPECT_TRUE(tipo->isVisibleTo(&d));
      EXPECT_EQ(tipo->ItemIndex(), 3);
      EXPECT_TRUE(test::DifettiAdattamento(d).isEmpty())
          << test::DifettiAdattamento(d).join(QLatin1Char('\n')).toStdString();
      Clicca(d, QStringLiteral("BitBtn1"));
    };
    ASSERT_TRUE(ModificaMovimentoQta(1, 2024));
  }
  EXPECT_EQ(Riga(1, true).Descr3, QStringLiteral("*Vite M6"));
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, true), movimenti);

  // A bad quantity is refused with the window's own wording.
  const QByteArray prima = File(true);
  porta().gestori[QStringLiteral("FormPnMqmd")] = [](QDialog& d) {
    test::Scrivi(d, QStringLiteral("Edit6"), QStringLiteral("dodici"));
    Clicca(d, QStringLiteral("BitBtn1"));
    Clicca(d, QStringLiteral("BitBtn2"));
  };
  EXPECT_FALSE(ModificaMovimentoQta(2, 2024));
  EXPECT_TRUE(porta().testiMostrati().back().contains(QStringLiteral("nei movimenti")));
  EXPECT_EQ(File(true), prima);

  // The cancel of a current-quantity movement.
  porta().Rispondi(1);
  porta().gestori[QStringLiteral("FormPnMqmd")] = [](QDialog& d) {
    Clicca(d, QStringLiteral("JvXPButton1"));
  };
  ASSERT_TRUE(ModificaMovimentoQta(2, 2024));
  const REC_PNOT2v r = Riga(2, true);
  EXPECT_EQ(r.NumPN, 2);
  EXPECT_EQ(r.TpMovPN, 0);
  EXPECT_EQ(r.QTA, 0.0);
  EXPECT_TRUE(r.CodArt3.isEmpty());
  EXPECT_EQ(ContaMovimentiPnotaMag(2024, true), movimenti);
}

}  // namespace
}  // namespace qo
