/*
 * Holds the active company's heading lines and electronic-invoice sender data in two globals, and
 * moves them between memory, the parameter file and a delimited transfer text.
 * TracciatoDatiAzienda ties each file line to its variable, so loading and saving share one
 * layout. The transfer-text routines handle the sender data in the same order, through
 * FlagMittente and TestiMittenteFE. The code routines work out their result at each call, so a
 * changed choice shows at once.
 */
#include "foundation/settings/company_identity.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/settings_table.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"

namespace qo {

std::array<QString, 8> RigheIntestazioneDitta;
RecDatiMittenteFE DatiMittenteFE;

using R = RecDatiMittenteFE;
// The order here is the stored order, both in the file and in the transfer text. Moving or
// inserting an entry would make data already written load into the wrong fields, and an entry left
// out would leave a null member pointer at the end of the array.
QString RecDatiMittenteFE::* const TestiMittenteFE[NumTestiMittenteFE] = {
    &R::AlboProfessionale,    &R::CapSede,
    &R::CapStabile,           &R::CapitaleSociale,
    &R::ComuneSede,           &R::ComuneStabile,
    &R::CodiceFiscale,        &R::CodiceFiscaleRappr,
    &R::Cognome,              &R::CognomeRappr,
    &R::DataIscrizioneAlbo,   &R::EmailTrasmittente,
    &R::EmailContatti,        &R::CodEori,
    &R::CodEoriRappr,         &R::Fax,
    &R::IndirizzoSede,        &R::IndirizzoStabile,
    &R::IdPaeseTrasmittente,  &R::IdPaese,
    &R::IdPaeseRappr,         &R::NazioneSede,
    &R::NazioneStabile,       &R::Nome,
    &R::NomeRappr,            &R::NumeroIscrizioneAlbo,
    &R::NumeroCivicoSede,     &R::NumeroCivicoStabile,
    &R::NumeroRea,            &R::IdCodiceTrasmittente,
    &R::IdCodice,             &R::IdCodiceRappr,
    &R::ProvinciaSede,        &R::ProvinciaAlbo,
    &R::ProvinciaStabile,     &R::Denominazione,
    &R::DenominazioneRappr,   &R::RiferimentoAmministrazione,
    &R::TelefonoTrasmittente, &R::TelefonoContatti,
    &R::Titolo,               &R::TitoloRappr,
    &R::UfficioRea,
};

namespace {

// Gives access to a flag by its stored position, so that reading, writing and the file layout loop
// over the same order. The index must be 0 to 6, as it is not checked, and the pointer lives only
// as long as d.
bool* FlagMittente(RecDatiMittenteFE& d, int i) {
  bool* flag[7] = {&d.IscrizioneRea,     &d.StabileOrganizzazione, &d.RappresentanteFiscale,
                   &d.PersonaFisica,     &d.PersonaFisicaRappr,    &d.VisualizzaAnagrafica,
                   &d.VisualizzaAggiuntivi};
  return flag[i];
}

// The lines of "qoDatiAz.dat": the eight heading lines, the three indexes, the seven flags
// and the forty-three texts of the sender data.
TracciatoParametri TracciatoDatiAzienda() {
  TracciatoParametri t(FileDatiAzienda);
  int riga = 1;
  for (QString& r : RigheIntestazioneDitta) t.Testo(riga++, r, QString());
  // The file defaults differ from the zeros the structure starts with: 1 here gives the code "LN",
  // and 2 for SocioUnico gives an empty code.
  t.Intero(riga++, DatiMittenteFE.StatoLiquidazione, 1);
  t.Intero(riga++, DatiMittenteFE.RegimeFiscale, 0);
  t.Intero(riga++, DatiMittenteFE.SocioUnico, 2);
  for (int i = 0; i < 7; ++i) t.Flag(riga++, *FlagMittente(DatiMittenteFE, i), false);
  for (auto campo : TestiMittenteFE) t.Testo(riga++, DatiMittenteFE.*campo, QString());
  // The sum is 61 lines; a line added above must be counted here too.
  t.Controlla(8 + 3 + 7 + NumTestiMittenteFE);
  return t;
}

}  // namespace

QString CodiceFormatoTrasmissione(bool pubblicaAmministrazione) {
  // Only version 2 tells public administrations from other customers. The other versions ignore
  // the argument, and any value but 1 or 2 falls to "SDI10".
  if (VersioneFatturaPa == 2)
    return pubblicaAmministrazione ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
  return VersioneFatturaPa == 1 ? QStringLiteral("SDI11") : QStringLiteral("SDI10");
}

QString CodiceStatoLiquidazione() {
  return DatiMittenteFE.StatoLiquidazione != 0 ? QStringLiteral("LN") : QStringLiteral("LS");
}

QString CodiceRegimeFiscale() {
  const int n = DatiMittenteFE.RegimeFiscale;
  // The index counts from zero and the codes from one, padded to two digits: 4 gives "RF05" and 18
  // gives "RF19". Index 0 and values out of range both give "RF01".
  return (n >= 1 && n <= 18) ? QStringLiteral("RF%1").arg(n + 1, 2, 10, QLatin1Char('0'))
                             : QStringLiteral("RF01");
}

QString CodiceSocioUnico() {
  // Any value other than 1 and 2, not just 0, ends as "SU".
  if (DatiMittenteFE.SocioUnico == 1) return QStringLiteral("SM");
  if (DatiMittenteFE.SocioUnico == 2) return QString();
  return QStringLiteral("SU");
}

const std::array<QString, 19>& VociRegimeFiscale() {
  // An item's position is its RegimeFiscale index, so the withdrawn RF03 keeps its place at index
  // 2. Removing it would shift every later choice away from the code CodiceRegimeFiscale gives.
  static const std::array<QString, 19> voci = {
      QStringLiteral("RF01    Ordinario"),
      QStringLiteral("RF02    Contribuenti minimi (art.1, c.96-117, L. 244/07)"),
      QStringLiteral("RF03    >>> Eliminato con le specifiche v. 1.2.1 (Ex Nuove iniziative "
                     "produttive...)"),
      QStringLiteral("RF04    Agricoltura e attività connesse e pesca (artt.34 e 34-bis, DPR "
                     "633/72)"),
      QStringLiteral("RF05    Vendita sali e tabacchi (art.74, c.1, DPR 633/72)"),
      QStringLiteral("RF06    Commercio fiammiferi (art.74, c.1, DPR 633/72)"),
      QStringLiteral("RF07    Editoria (art.74, c.1, DPR 633/72)"),
      QStringLiteral("RF08    Gestione servizi telefonia pubblica (art.74, c.1, DPR 633/72)"),
      QStringLiteral("RF09    Rivendita documenti di trasporto pubblico e di sosta (art.74, c.1, "
                     "DPR 633/72)"),
      QStringLiteral("RF10    Intrattenimenti, giochi e altre attività di cui alla tariffa "
                     "allegata al DPR 640/72 (art.74, c.6, DPR 633/72)"),
      QStringLiteral("RF11    Agenzie viaggi e turismo (art.74-ter, DPR 633/72)"),
      QStringLiteral("RF12    Agriturismo (art.5, c.2, L. 413/91)"),
      QStringLiteral("RF13    Vendite a domicilio (art.25-bis, c.6, DPR 600/73)"),
      QStringLiteral("RF14    Rivendita beni usati, oggetti d’arte, d’antiquariato o da "
                     "collezione (art.36, DL 41/95)"),
      QStringLiteral("RF15    Agenzie di vendite all’asta di oggetti d’arte, antiquariato o da "
                     "collezione (art.40-bis, DL 41/95)"),
      QStringLiteral("RF16    IVA per cassa P.A. (art.6, c.5, DPR 633/72)"),
      QStringLiteral("RF17    IVA per cassa (art. 32-bis, DL 83/2012)"),
      QStringLiteral("RF18    Altro"),
      QStringLiteral("RF19    Regime forfettario (art.1, c.54-89, L. 190/2014)"),
  };
  return voci;
}

QString TestoDatiMittenteFE(const RecDatiMittenteFE& dati) {
  QString testo;
  for (int n : {dati.StatoLiquidazione, dati.RegimeFiscale, dati.SocioUnico})
    testo += FormattaCampo(QString::number(n));
  // FlagMittente needs a modifiable object, so the flags are read from a copy of the const
  // argument.
  RecDatiMittenteFE copia = dati;
  for (int i = 0; i < 7; ++i) testo += FormattaCampo(FlagInSN(*FlagMittente(copia, i)));
  for (auto campo : TestiMittenteFE) testo += FormattaCampo(dati.*campo);
  return testo;
}

RecDatiMittenteFE LeggiTestoDatiMittenteFE(const QString& testo) {
  RecDatiMittenteFE d;
  // CampoSuccessivo takes fields off the front of the list it is given, so it works on a copy and
  // the calls must follow the writing order exactly.
  QString lista = testo;
  // Text that is not a number becomes 0, and so does an empty field.
  d.StatoLiquidazione = CampoSuccessivo(lista).trimmed().toInt();
  d.RegimeFiscale = CampoSuccessivo(lista).trimmed().toInt();
  d.SocioUnico = CampoSuccessivo(lista).trimmed().toInt();
  for (int i = 0; i < 7; ++i) {
    // Only the first letter counts, in either case; an empty field gives false.
    const QString f = CampoSuccessivo(lista);
    *FlagMittente(d, i) = f.startsWith(QLatin1Char('S')) || f.startsWith(QLatin1Char('s'));
  }
  for (auto campo : TestiMittenteFE) d.*campo = CampoSuccessivo(lista);
  return d;
}

QString TestoRigheIntestazione(const std::array<QString, 8>& righe) {
  QString testo;
  for (const QString& r : righe) testo += FormattaCampo(r);
  return testo;
}

std::array<QString, 8> LeggiTestoRigheIntestazione(const QString& testo) {
  std::array<QString, 8> righe;
  QString lista = testo;
  // Eight fields are taken whatever the text holds, and anything beyond them is ignored.
  for (QString& r : righe) r = CampoSuccessivo(lista);
  return righe;
}

QString PercorsoDatiAzienda() {
  return PercorsoArchivi(FileDatiAzienda);
}

void LoadDatiAzienda() {
  const TracciatoParametri t = TracciatoDatiAzienda();
  // Defaults go in before the file is opened, so that when it cannot be opened the values of the
  // company loaded earlier do not remain.
  ApplicaPredefiniti(t.Righe());
  LettoreParametri file;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(file, apertoOk, PercorsoDatiAzienda(), false)) return;
  LeggiRighe(file, t.Righe());
  file.Chiudi(FileDatiAzienda, true);
}

bool SaveDatiAzienda() {
  const TracciatoParametri t = TracciatoDatiAzienda();
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, false, PercorsoDatiAzienda())) return false;
  ScriviRighe(file, t.Righe());
  // The save counts as done only if closing succeeds too, so its result is passed on.
  return file.Chiudi();
}

// Resets memory only and leaves the file alone. The indexes return to 0, which reads as "LS" and
// "SU", unlike the defaults LoadDatiAzienda applies.
void AzzeraStatoIdentitaAzienda() {
  for (QString& r : RigheIntestazioneDitta) r.clear();
  DatiMittenteFE = RecDatiMittenteFE{};
}

}  // namespace qo
