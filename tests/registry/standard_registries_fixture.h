#pragma once

// The four standard registries created with their default catalogues in a fresh data folder,
// their contexts made as the start-up makes them, and a helper that appends a record given
// by its fields' standard numbers.

#include "archive_fixture.h"
#include "foundation/settings/last_used_values.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"

#include <QDir>

#include <array>
#include <utility>

namespace qo::test {

// The number a field's text shows ("1.234,5"): the thousands' dots dropped, the comma read as
// the decimal point.
inline double NumeroDaTesto(const QString& testo) {
  QString t = testo.trimmed();
  t.remove(QLatin1Char('.'));
  return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

class RegistriStandardTest : public ArchivioTest {
 protected:
  static constexpr std::array<Tarchivio, 4> TipiStandard = {AClienti7, AFornitori7, AArticoli78,
                                                            APersonale78};

  void SetUp() override {
    ArchivioTest::SetUp();
    DirArchivi = DirDati + QStringLiteral("/Archivi");
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    NomeArchivioContatti = QStringLiteral("CONTATTI");
    for (Tarchivio tipo : TipiStandard) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
    }
    ASSERT_TRUE(CreaArchiviPredefiniti());
    for (Tarchivio tipo : TipiStandard) ASSERT_TRUE(ControllaArchivioEsiste(tipo));
  }
  void TearDown() override {
    for (Tarchivio tipo : TipiStandard) {
      RecArchivio*& globale = ArchivioStandard(tipo);
      LiberaElementi(globale);
      delete globale;
      globale = nullptr;
    }
    ArchivioTest::TearDown();
  }

  // Appends a record whose fields (standard numbers) hold the values, and reloads the list.
  static void Aggiungi(RecArchivio* a, std::initializer_list<std::pair<int, const char*>> campi) {
    REC_254 testo;
    PreparaTestoRecord(testo, true);
    for (const auto& [numero, valore] : campi)
      ScriviCampoNum(testo, QString::fromUtf8(valore), a, numero);
    std::int32_t codice = NuovoCodiceInterno(a);
    ASSERT_GE(SalvaNuovaAnagrafica(a, testo.s, codice), 0);
  }
  // Loads the registry again from its files.
  // The search window's options of the search tests, and five customers in the registry:
  // returns the customers' archive.
  static RecArchivio* ClientiPerRicerca() {
    RicercaUnFornitoreOk = false;
    RicercaNumeroCampoOk = false;
    RicercaTornaInizioOk = true;
    RicercaSelezionaUnicoOk = false;
    RicercaOttimizzaColonneOk = false;
    RecArchivio* a = ArchivioClienti;
    for (const char* nome :
         {"Rossi Mario", "Bianchi Luca", "Rossi Anna", "Verdi Giorgio", "Neri Paolo"})
      Aggiungi(a, {{1, nome}});
    Ricarica(a);
    return a;
  }
  static void Ricarica(RecArchivio* a) {
    LiberaElementi(a);
    ASSERT_TRUE(CaricaArchivio(a, a->NOME_ARCH7, false, true));
  }
};

}  // namespace qo::test
