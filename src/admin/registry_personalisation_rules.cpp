/*
 * Turns the active-field flags of a registry into a list of ticks and back, with groups of ticks
 * set by usage level, feature box or price count in between. Standard field numbers are first
 * mapped to the registry's own positions, and a number the registry lacks is skipped, so the same
 * number lists serve registries of different shape. The ticks belong to the caller; the registry
 * itself changes only when MemorizzaPersonalizzazione stores them and writes the files.
 */
#include "admin/registry_personalisation_rules.h"

#include "foundation/users/users.h"
#include "platform/file_io.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_structure.h"

#include <QDir>

#include <algorithm>
#include <initializer_list>

namespace qo {

namespace {

// Bounds the loops over DatiCampi, whose positions count from 1. A null registry gives 0 and so
// empty lists.
int PersArita(const RecArchivio* archivio) {
  return archivio ? std::clamp(archivio->Arita, 0, MaxCampiArchivio) : 0;
}

// The list entry (0-based) of a standard field, -1 when the registry lacks it.
int PersVoce(const RecArchivio* archivio, int numero) {
  // Positions count from 1 and ticks from 0: a field found at position 30 is entry 29.
  const int posizione = NumCampoAttivo(archivio, numero);
  return IndiceValido(posizione, PersArita(archivio)) ? posizione - 1 : -1;
}

void PersImposta(const RecArchivio* archivio, int numero, bool stato,
                 SpuntePersonalizzazione& spunte) {
  const int i = PersVoce(archivio, numero);
  if (i >= 0 && i < int(spunte.size())) spunte[i] = stato;
}

bool PersSpuntato(const RecArchivio* archivio, int numero, const SpuntePersonalizzazione& spunte) {
  const int i = PersVoce(archivio, numero);
  return i >= 0 && i < int(spunte.size()) && spunte[i];
}

std::vector<int> PersIntervallo(int da, int a) {
  std::vector<int> v;
  for (int n = da; n <= a; ++n) v.push_back(n);
  return v;
}

}  // namespace

bool ArticoliPersonalizzazione(const RecArchivio* archivio) {
  return archivio && (archivio->TipoArc7 == AArticoli78 || archivio->DAT.TipoArchArticoliOk);
}

QString EstensioneProfiloAnagrafica(const RecArchivio* archivio) {
  switch (archivio->TipoArc7) {
    case AArticoli78:
      return QStringLiteral("paa");
    case AClienti7:
      return QStringLiteral("pac");
    case AFornitori7:
      return QStringLiteral("paf");
    default:
      return QStringLiteral("pa_") + QString::number(archivio->NUMARCH);
  }
}

QString HelpPersonalizzazione(const RecArchivio* archivio) {
  switch (archivio->TipoArc7) {
    case AArticoli78:
      return QStringLiteral("archivi2\\attiva_campi_articoli.html");
    case AClienti7:
      return QStringLiteral("archivi2\\attiva_campi.html");
    case AFornitori7:
      return QStringLiteral("archivi2\\attiva_campi_forn.html");
    default:
      return QStringLiteral("archivi2\\attiva_campi_personale.html");
  }
}

bool CampoObbligatorio(const INF_CAMPI& campo) {
  return campo.MODIF == 3;
}

QString VoceCampoPersonalizzazione(const INF_CAMPI& campo) {
  return CampoObbligatorio(campo) ? campo.NomeCampo + QStringLiteral(" (obbligatorio)")
                                  : campo.NomeCampo;
}

QStringList VociPersonalizzazione(const RecArchivio* archivio) {
  QStringList voci;
  for (int i = 1; i <= PersArita(archivio); ++i)
    voci << VoceCampoPersonalizzazione(archivio->DatiCampi[i]);
  return voci;
}

SpuntePersonalizzazione SpunteDaVista(const RecArchivio* archivio, int tpAttiva) {
  SpuntePersonalizzazione spunte;
  for (int i = 1; i <= PersArita(archivio); ++i) {
    const INF_CAMPI& c = archivio->DatiCampi[i];
    // Type 0 covers both views but reads the record-view flags alone, so a field active just in
    // the search shows unticked. Storing with type 0 then gives both views this one set of ticks.
    spunte.push_back(tpAttiva == 2 ? c.CampoAttivoOk_0Ana1Ric_Att[1]
                                   : c.CampoAttivoOk_0Ana1Ric_Att[0] || CampoObbligatorio(c));
  }
  return spunte;
}

QString TestoContaCampi(int spuntati) {
  if (spuntati <= 0) return QStringLiteral("Attenzione! Nessun campo attivato");
  if (spuntati == 1) return QStringLiteral("Attivato un solo campo");
  return QStringLiteral("Attivati ") + QString::number(spuntati) + QStringLiteral(" campi");
}

std::vector<int> CampiCasella(const RecArchivio* archivio, CasellaPersonalizzazione casella) {
  const bool art = ArticoliPersonalizzazione(archivio);
  const Tarchivio tipo = archivio->TipoArc7;
  switch (casella) {
    case CasTaglieColori:
      return art ? std::vector<int>{50, 51} : std::vector<int>{};
    case CasProvvigione:
      return art ? std::vector<int>{43, 44} : std::vector<int>{};
    case CasQtaImpegnata:
      return art ? std::vector<int>{47, 49} : std::vector<int>{};
    case CasAnalisiArticoli:
      return art ? std::vector<int>{16, 17, 18, 19} : std::vector<int>{};
    case CasFatturato:
      return art ? std::vector<int>{} : PersIntervallo(11, 17);
    // Customers and suppliers use different field numbers for the analysis; other registries get
    // an empty list, which hides the box.
    case CasAnalisiClienti:
      if (art) return {};
      if (tipo == AClienti7) return {22, 23, 24};
      if (tipo == AFornitori7) return {38, 39, 40};
      return {};
    case CasDestinazione:
      return !art && tipo == AClienti7 ? std::vector<int>{25, 26, 27} : std::vector<int>{};
    default:
      return {};
  }
}

StatoCaselle CaselleDaSpunte(const RecArchivio* archivio, const SpuntePersonalizzazione& spunte) {
  StatoCaselle s;
  for (int k = 0; k < NumCasellePersonalizzazione; ++k) {
    const std::vector<int> campi = CampiCasella(archivio, CasellaPersonalizzazione(k));
    // One present field is enough to show the box, even when others of its group are missing.
    for (int n : campi)
      if (PersVoce(archivio, n) >= 0) s.visibile[k] = true;
    // The first field of the row stands for the box.
    s.spuntata[k] = !campi.empty() && PersSpuntato(archivio, campi.front(), spunte);
  }
  if (ArticoliPersonalizzazione(archivio)) {
    // The search runs from the top, so the highest ticked price field decides: with 6 and 9 ticked
    // it stops at 9 and gives 4 prices.
    for (int n = 10; n >= 6; --n)
      if (PersSpuntato(archivio, n, spunte)) {
        s.prezzi = n - 5;
        break;
      }
  }
  return s;
}

void ApplicaCasella(const RecArchivio* archivio, CasellaPersonalizzazione casella, bool stato,
                    SpuntePersonalizzazione& spunte) {
  for (int n : CampiCasella(archivio, casella)) PersImposta(archivio, n, stato, spunte);
}

void ApplicaPrezzi(const RecArchivio* archivio, int prezzi, SpuntePersonalizzazione& spunte) {
  if (prezzi < 1 || prezzi > 5) return;
  // Field 6, the first price, is left alone. A count of 3 gives the limit 8: fields 7 and 8 are
  // ticked, 9 and 10 cleared.
  for (int n = 7; n <= 10; ++n) PersImposta(archivio, n, n <= 5 + prezzi, spunte);
}

void ApplicaLivello(const RecArchivio* archivio, int livello, bool distintaBase,
                    SpuntePersonalizzazione& spunte, int& prezzi) {
  const int arita = PersArita(archivio);
  // Earlier ticks are dropped. The start is the mandatory fields, or the whole list for level 3;
  // any other level outside 0 to 2 stops there too, with prezzi untouched.
  spunte.assign(arita, false);
  for (int i = 1; i <= arita; ++i)
    spunte[i - 1] = livello == 3 || CampoObbligatorio(archivio->DatiCampi[i]);
  if (livello < 0 || livello > 2) return;
  const bool art = ArticoliPersonalizzazione(archivio);
  // The lists add up: level 0 takes sempre, level 1 adds media, and level 2 adds tipica on top of
  // both.
  std::vector<int> sempre, media, tipica;
  if (art) {
    sempre = {1, 2, 3, 6, 22, 28, 54};
    media = {5, 12, 15, 36, 52, 16, 17, 18, 19, 31};
    tipica = {4, 14, 23, 24, 37};
  } else {
    sempre = {1, 2, 3, 4, 5, 6, 9, 10};
    tipica = {7, 8};
    if (archivio->TipoArc7 == AClienti7) {
      media = {19, 20, 21, 22, 23, 24};
      tipica = {7, 8, 25, 26, 27};
    } else if (archivio->TipoArc7 == AFornitori7) {
      media = {19, 20, 21, 38, 39, 40};
    } else {
      media = {19, 20, 21};
    }
  }
  for (int n : sempre) PersImposta(archivio, n, true, spunte);
  if (livello >= 1)
    for (int n : media) PersImposta(archivio, n, true, spunte);
  if (livello == 2)
    for (int n : tipica) PersImposta(archivio, n, true, spunte);
  if (art) {
    // Field 6 is already ticked through sempre, so level 1, with its 3 prices, ends with 6, 7 and
    // 8 ticked and 9 and 10 cleared.
    prezzi = livello == 0 ? 1 : livello == 1 ? 3 : 5;
    ApplicaPrezzi(archivio, prezzi, spunte);
    const int i = PersVoce(archivio, 48);
    // i counts from 0 and DatiCampi from 1, hence i + 1.
    if (i >= 0) spunte[i] = distintaBase || CampoObbligatorio(archivio->DatiCampi[i + 1]);
  }
}

QStringList FileProfili(const QString& cartella, const QString& estensione) {
  QStringList file;
  const QDir dir(cartella);
  const QString suffisso = QLatin1Char('.') + estensione.toLower();
  for (const QString& nome : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (nome.toLower().endsWith(suffisso)) file << dir.filePath(nome);
  return file;
}

bool LeggiProfilo(const QString& percorso, const QStringList& voci,
                  SpuntePersonalizzazione& spunte) {
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) return false;
  // Lines go in pairs, entry text then tick, and a last line without a partner is ignored. The
  // text includes the mandatory suffix, so a field renamed or made mandatory since the save no
  // longer matches and keeps its present tick. A value starting with S or s ticks the entry;
  // anything else unticks it.
  for (qsizetype k = 0; k + 1 < righe.size(); k += 2) {
    const qsizetype i = voci.indexOf(righe[k]);
    if (i < 0 || i >= qsizetype(spunte.size())) continue;
    spunte[i] = righe[k + 1].startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  }
  return true;
}

QStringList RigheProfilo(const QStringList& voci, const SpuntePersonalizzazione& spunte) {
  QStringList righe;
  // An entry beyond the end of the ticks is written as N.
  for (qsizetype i = 0; i < voci.size(); ++i)
    righe << voci[i]
          << (i < qsizetype(spunte.size()) && spunte[i] ? QStringLiteral("S")
                                                        : QStringLiteral("N"));
  return righe;
}

bool MemorizzaPersonalizzazione(RecArchivio* archivio, const SpuntePersonalizzazione& spunte,
                                int tpAttiva, bool campiPerUtente) {
  REC_DATILOC& d = archivio->DAT;
  const bool tipoCambiato = d.TpAttivaCampi != tpAttiva;
  d.TpAttivaCampi = tpAttiva;
  // Type 0 stores the ticks in both views, 1 in the record view, 2 in the search. A view not
  // chosen keeps its flags.
  const bool anagrafica = tpAttiva == 0 || tpAttiva == 1;
  const bool ricerca = tpAttiva == 0 || tpAttiva == 2;
  for (int i = 1; i <= PersArita(archivio); ++i) {
    INF_CAMPI& c = archivio->DatiCampi[i];
    const bool spunta = i - 1 < int(spunte.size()) && spunte[i - 1];
    if (anagrafica) {
      c.CampoAttivoOk_0Ana1Ric_Att[0] = spunta || CampoObbligatorio(c);
      // With a choice per workstation the Def flags stay as they are and only the Att flags take
      // the ticks.
      if (!campiPerUtente) c.CampoAttivoOk_0Ana1Ric_Def[0] = c.CampoAttivoOk_0Ana1Ric_Att[0];
    }
    // Mandatory fields are not forced here, so the search can leave them out.
    if (ricerca) {
      c.CampoAttivoOk_0Ana1Ric_Att[1] = spunta;
      if (!campiPerUtente) c.CampoAttivoOk_0Ana1Ric_Def[1] = c.CampoAttivoOk_0Ana1Ric_Att[1];
    }
  }
  bool scritto = true;
  // The save stands before && scritto so that it runs even after an earlier failure; with the
  // operands swapped, a later write would be skipped.
  if (tipoCambiato) scritto = SaveDatiArch(archivio) && scritto;
  CalcolaCampiAttiviTutti(archivio);
  if (campiPerUtente)
    scritto = SaveCorrispLoc(archivio) && scritto;
  else
    scritto = SalvaStrutturaArchivio(archivio, false, true) && scritto;
  // A person who may not see purchase costs keeps the cost fields of the articles hidden.
  if (!AccessoCostiAcquisto() && ArchivioArticoli) ApplicaAccessoCostiArticoli(ArchivioArticoli);
  return scritto;
}

}  // namespace qo
