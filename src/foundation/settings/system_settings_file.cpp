#include "foundation/settings/system_settings_file.h"

#include "foundation/text/check_character.h"
#include "foundation/files/data_folders.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/window_geometry.h"
#include "registry/services/document_row_columns.h"

#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace qo {

namespace {

enum class TipoRiga { Intero, Flag, FlagInvertito, Decimale, Testo };

// One line of qoSys.dat: its number, its kind and the setting it holds. A line without a
// setting is reserved: read and ignored, written as the empty line of its kind.
struct RigaSistema {
  int riga = 0;
  TipoRiga tipo = TipoRiga::Testo;
  int* intero = nullptr;
  bool* flag = nullptr;
  double* decimale = nullptr;
  QString* testo = nullptr;
};

RigaSistema Riga(int riga, TipoRiga tipo) {
  RigaSistema r;
  r.riga = riga;
  r.tipo = tipo;
  return r;
}
RigaSistema Intero(int riga, int& valore) {
  RigaSistema r = Riga(riga, TipoRiga::Intero);
  r.intero = &valore;
  return r;
}
RigaSistema Flag(int riga, bool& valore) {
  RigaSistema r = Riga(riga, TipoRiga::Flag);
  r.flag = &valore;
  return r;
}
RigaSistema FlagInvertito(int riga, bool& valore) {
  RigaSistema r = Riga(riga, TipoRiga::FlagInvertito);
  r.flag = &valore;
  return r;
}
RigaSistema Decimale(int riga, double& valore) {
  RigaSistema r = Riga(riga, TipoRiga::Decimale);
  r.decimale = &valore;
  return r;
}
RigaSistema Testo(int riga, QString& valore) {
  RigaSistema r = Riga(riga, TipoRiga::Testo);
  r.testo = &valore;
  return r;
}
RigaSistema IgnoraFlag(int riga) {
  return Riga(riga, TipoRiga::Flag);
}
RigaSistema IgnoraDecimale(int riga) {
  return Riga(riga, TipoRiga::Decimale);
}
RigaSistema IgnoraTesto(int riga) {
  return Riga(riga, TipoRiga::Testo);
}

// The lines of qoSys.dat in their order. Each carries its number, so that a line added or
// left out here stops the program at once instead of shifting every later setting.
const std::vector<RigaSistema>& TracciatoFileSistema() {
  static const std::vector<RigaSistema> righe = [] {
    std::vector<RigaSistema> righe;
    righe.reserve(RigheFileSistema);
    righe.push_back(Intero(1, SeparatoreMigliaia));
    righe.push_back(Flag(2, TroncaDecimaliOk));
    righe.push_back(Decimale(3, IvaPredefinita));
    righe.push_back(Flag(4, PrezziIvaCompresaOk));
    righe.push_back(Flag(5, CostiIvaCompresaOk));
    righe.push_back(Intero(6, InserimentoTaglieColori));
    righe.push_back(Intero(7, CodFormatoPrezzi));
    righe.push_back(Intero(8, CodFormatoImporti));
    righe.push_back(Intero(9, CodFormatoPrimaNota));
    righe.push_back(Intero(10, CodFormatoMoneta2));
    righe.push_back(Intero(11, CodFormatoEstrattiConto));
    righe.push_back(Intero(12, CodFormatoScadenze));
    righe.push_back(Intero(13, CodFormatoQuantita));
    righe.push_back(Intero(14, CodFormatoPerc));
    righe.push_back(IgnoraFlag(15));
    righe.push_back(IgnoraDecimale(16));
    righe.push_back(Flag(17, SaldoAvereMenoDareOk));
    righe.push_back(Intero(18, AggiornaAnagraficaDaEC));
    righe.push_back(Intero(19, DimCarattereStampa));
    righe.push_back(Flag(20, ScontrinoFiscaleOk));
    righe.push_back(Flag(21, ScontiTestataSommatiOk));
    righe.push_back(Intero(22, MaxCaratteriUltimoCliFor));
    righe.push_back(Testo(23, CodMovIncassi));
    righe.push_back(Testo(24, CodMovPagamenti));
    righe.push_back(IgnoraTesto(25));
    righe.push_back(IgnoraTesto(26));
    righe.push_back(Flag(27, AvvisoInserimentoAnagraficaOk));
    righe.push_back(Intero(28, NumPostazione));
    righe.push_back(Testo(29, CartellaOffLine));
    righe.push_back(Testo(30, ComandoLotteria));
    righe.push_back(Testo(31, ComandoChiusura));
    righe.push_back(IgnoraTesto(32));
    righe.push_back(IgnoraTesto(33));
    righe.push_back(IgnoraTesto(34));
    righe.push_back(IgnoraTesto(35));
    righe.push_back(Testo(36, NomeUtentePostazione));
    righe.push_back(Intero(37, ConversioneDescrizioni));
    righe.push_back(Flag(38, SalvataggioPeriodicoOk));
    righe.push_back(Flag(39, ConfermaSalvataggioOk));
    righe.push_back(Flag(40, SalvataggioOttimizzatoOk));
    righe.push_back(Flag(41, SalvaCartella1Ok));
    righe.push_back(Flag(42, SalvaCartella2Ok));
    righe.push_back(Flag(43, SalvaCartella3Ok));
    righe.push_back(Flag(44, SalvaAllAvvioOk));
    righe.push_back(Flag(45, SalvaAllUscitaOk));
    righe.push_back(Flag(46, SalvaOgniGiornoOk));
    righe.push_back(Intero(47, OraSalvataggio));
    righe.push_back(Intero(48, MinutoSalvataggio));
    righe.push_back(Intero(49, GiorniSalvataggio1));
    righe.push_back(Intero(50, GiorniSalvataggio2));
    righe.push_back(Intero(51, GiorniSalvataggio3));
    righe.push_back(Testo(52, CartellaSalvataggio1));
    righe.push_back(Testo(53, CartellaSalvataggio2));
    righe.push_back(Testo(54, CartellaSalvataggio3));
    righe.push_back(Flag(55, ComandiConversioneMonetaOk));
    righe.push_back(Intero(56, CodFormatoImportiGenerici));
    righe.push_back(Intero(57, MenuAvvio));
    righe.push_back(Flag(58, AggiornaContoIncassiOk));
    righe.push_back(Testo(59, TitoloPreventivi));
    righe.push_back(Flag(60, StampaDataOggiOk));
    righe.push_back(Intero(61, GiorniControlloArchivi));
    righe.push_back(Flag(62, ControlloArchiviOk));
    righe.push_back(Intero(63, CodFormatoCosti));
    righe.push_back(Decimale(64, PercAumentoCosti));
    righe.push_back(Intero(65, ContoIncassiPagamenti));
    righe.push_back(Flag(66, AvvisoIncongruenzeVenditaOk));
    righe.push_back(Intero(67, CalcoloProvvigioni));
    righe.push_back(Flag(68, PrioritaCodiceArticoloOk));
    righe.push_back(IgnoraTesto(69));
    righe.push_back(Intero(70, CaratteriRaggruppaArticoli));
    righe.push_back(Intero(71, TipoRegistratoreCassa));
    righe.push_back(Intero(72, RepartoPrincipale));
    for (int k = 1; k <= 4; ++k) righe.push_back(Intero(72 + k, IvaReparto[k]));
    righe.push_back(Intero(77, TipoReparto));
    righe.push_back(Flag(78, AnnoDueCifreOk));
    righe.push_back(Flag(79, NumUtenteInCodice3Ok));
    righe.push_back(Flag(80, QtaImpegnataOk));
    righe.push_back(Intero(81, ContoIvaPerCassa));
    righe.push_back(Testo(82, CodMovIvaAcquisti));
    righe.push_back(Testo(83, CodMovIvaVendite));
    righe.push_back(Flag(84, IvaPerCassaOk));
    righe.push_back(Intero(85, StampaScontrinoCodDesc));
    righe.push_back(Flag(86, CodiciFornitoreDuplicatiOk));
    righe.push_back(Flag(87, AvvisoFatturaDifferitaOk));
    righe.push_back(Intero(88, InizializzaCom));
    righe.push_back(Flag(89, ProduzioneDisattivataOk));
    righe.push_back(Flag(90, SommaIvaEsenteOk));
    righe.push_back(Intero(91, MesiAnalisiPnotaMag));
    righe.push_back(FlagInvertito(92, ArchiviPersonalizzabiliOk));
    righe.push_back(FlagInvertito(93, AvvisoIvaZeroOk));
    righe.push_back(Intero(94, CodFormatoPercMeno));
    righe.push_back(Intero(95, SottocartellaArchivioStorico));
    righe.push_back(Intero(96, AltezzaRigheTabelle));
    righe.push_back(Testo(97, Firma1));
    righe.push_back(Testo(98, Firma2));
    righe.push_back(Testo(99, Firma3));
    righe.push_back(Intero(100, ScadenzeInEstrattoConto));
    righe.push_back(Flag(101, OmaggiOk));
    righe.push_back(Intero(102, TipoSalvataggioCartella3));
    righe.push_back(Flag(103, DistintaBaseDocumentiOk));
    righe.push_back(Flag(104, TaglieColoriPerCategoriaOk));
    righe.push_back(Intero(105, ColoreRigheAlterne));
    righe.push_back(Intero(106, AumentoCarattereTabelle));
    righe.push_back(Intero(107, ColoreRigheAlterneAcquisti));
    righe.push_back(Intero(108, SalvaFoto));
    righe.push_back(Flag(109, ImportiInCentesimiOk));
    righe.push_back(Flag(110, DatiRibaInScadenzeOk));
    righe.push_back(Flag(111, ArrotondamentoImpostaOk));
    righe.push_back(Flag(112, PromozioniOk));
    righe.push_back(Intero(113, VistaCodiciMovimento));
    righe.push_back(Intero(114, AzioneDopoPdf));
    righe.push_back(Flag(115, EsportazioneFilconadOk));
    righe.push_back(Flag(116, RicercaArticoliMagazzinoOk));
    righe.push_back(Intero(117, MargineSxCelle));
    righe.push_back(Flag(118, TabellaPrezziQtaOk));
    righe.push_back(Flag(119, TabellaPrezziUnicaOk));
    righe.push_back(Flag(120, OrdinaSoloAlfanumericiOk));
    righe.push_back(Intero(121, PosizioneFinestre));
    righe.push_back(FlagInvertito(122, EvidenziaRigaAttivaOk));
    righe.push_back(Flag(123, CostiUltimiPerFornitoreOk));
    righe.push_back(FlagInvertito(124, DuplicaDistintaBaseOk));
    righe.push_back(Flag(125, OrdineColonnePersDefaultOk));
    righe.push_back(Testo(126, OrdineColonneDefault));
    righe.push_back(Intero(127, RiservatoSys127));
    righe.push_back(Flag(128, CartellaScambioCopieOk));
    righe.push_back(Flag(129, CampiAnagraficaPerUtenteOk));
    for (int k = 1; k <= 6; ++k) righe.push_back(Testo(129 + k, NomeColonnaAgg[k]));
    righe.push_back(Flag(136, TabelleDatiAggiuntiviUgualiOk));
    righe.push_back(Flag(137, ScadenzeNomePrimaOk));
    righe.push_back(Flag(138, ConfermaChiusuraOk));
    righe.push_back(Flag(139, ListiniCategorieOk));
    righe.push_back(Flag(140, AvvisoFidoOk));
    righe.push_back(FlagInvertito(141, DuplicaFattureElScambioOk));
    righe.push_back(Intero(142, CaratteriDescrizioneScontrino));
    righe.push_back(Flag(143, PrioritaMovimentiQtaOk));
    righe.push_back(Testo(144, TitoloOrdini));
    righe.push_back(Flag(145, ProvvigioneSuMargineOk));
    righe.push_back(Decimale(146, FattoreScalaPdf));
    righe.push_back(Intero(147, PortaCom));
    righe.push_back(Flag(148, ProgressivoFineRegistrazioneOk));
    righe.push_back(FlagInvertito(149, CartelleConNumeroAziendaOk));
    righe.push_back(Testo(150, PrefissoPdfExport));
    righe.push_back(Flag(151, ColoreFinestrePersOk));
    righe.push_back(Intero(152, ColoreGradChiaro));
    righe.push_back(Intero(153, ColoreGradScuro));
    righe.push_back(Flag(154, ScontrinoMaiuscoloOk));
    righe.push_back(Flag(155, PrezzoMinimoPercOk));
    righe.push_back(Intero(156, DatoAggiuntivoInScadenze));
    for (int k = 1; k <= 6; ++k) righe.push_back(Intero(156 + k, FormatoColonnaAgg[k]));
    righe.push_back(Flag(163, TouchScreenOk));
    righe.push_back(Flag(164, TrasferimentoParamDestOk));
    righe.push_back(Intero(165, CodFormatoDimensioni));
    righe.push_back(Flag(166, RiservatoSys166));
    righe.push_back(Flag(167, QtaPerUnitaMisuraOk));
    for (int k = 1; k <= 45; ++k) righe.push_back(Testo(167 + k, UnitaMisuraCalcolo[k]));
    for (int k = 1; k <= 60; ++k) {
      righe.push_back(Testo(211 + 2 * k, UmStampaDa[k]));
      righe.push_back(Testo(212 + 2 * k, UmStampaA[k]));
    }
    righe.push_back(Testo(333, RiservatoSys333));
    righe.push_back(Testo(334, RiservatoSys334));
    righe.push_back(Flag(335, PrezzoInferioreOk));
    righe.push_back(Flag(336, MultiploMisureLxHOk));
    righe.push_back(Flag(337, MultiploSuDimensioniOk));
    righe.push_back(Flag(338, NomiDimensioniPersOk));
    righe.push_back(Flag(339, DimensioniInPnotaMagOk));
    righe.push_back(Testo(340, NomiDimensioni));
    righe.push_back(Flag(341, SommaMultiploMisureOk));
    righe.push_back(Testo(342, SuffissoMinimoFatturabile));
    righe.push_back(Intero(343, UnitaDimensioni));
    righe.push_back(Intero(344, ScaricoMateriaPrima));
    righe.push_back(Flag(345, TerzaDimensioneOk));
    righe.push_back(FlagInvertito(346, UnitaNelNomeDimensioneOk));
    righe.push_back(FlagInvertito(347, FeFirmaDigitaleOk));
    righe.push_back(FlagInvertito(348, FeInvioPecOk));
    righe.push_back(Testo(349, TitoloDdT));
    righe.push_back(Testo(350, TitoloFatture));
    righe.push_back(FlagInvertito(351, FeConservazioneOk));
    righe.push_back(Intero(352, QtaConsegnata));
    righe.push_back(Flag(353, SelezioneCartellePrecedenteOk));
    righe.push_back(Testo(354, AlternativaDdtN));
    righe.push_back(Flag(355, AnteprimaTabellareFeOk));
    righe.push_back(Flag(356, PrefissoXmlCommercialistaOk));
    righe.push_back(Flag(357, FormatoElettronicoTuttiOk));
    righe.push_back(FlagInvertito(358, AvvisoAggiornamentiOk));
    righe.push_back(Decimale(359, GiorniControlloAggiornamenti));
    righe.push_back(Decimale(360, DataProssimoControlloAgg));
    righe.push_back(FlagInvertito(361, ArrotondaMisurePezzoOk));
    righe.push_back(Flag(362, CentriCostoOk));
    righe.push_back(Intero(363, SalvaFileAccessori));
    righe.push_back(Testo(364, CodArticoloDefaultMag));
    righe.push_back(Testo(365, ColonneAggiuntiveMag));
    righe.push_back(FlagInvertito(366, TabellaPagamentiUnicaOk));
    righe.push_back(FlagInvertito(367, NuovaInterfacciaCassaOk));
    righe.push_back(FlagInvertito(368, ProduzioneConGiacenzaOk));
    righe.push_back(Flag(369, InvioSdiPortaleOk));
    righe.push_back(Flag(370, NomeXmlConAnnoOk));
    righe.push_back(Flag(371, DistintaBaseSuCampoIdOk));
    righe.push_back(Intero(372, ModoOffLine));
    righe.push_back(Flag(373, RicercaInSuccessioneOk));
    righe.push_back(FlagInvertito(374, IntestazioniNeretteOk));
    righe.push_back(Intero(375, MargineDxCelle));
    righe.push_back(Intero(376, ColoreIntestazioniTabelle));
    righe.push_back(Flag(377, PuntiFedeltaOk));
    righe.push_back(FlagInvertito(378, PuntiInteriOk));
    righe.push_back(Decimale(379, SogliaImportoPunti));
    righe.push_back(Decimale(380, SogliaPunti));
    righe.push_back(Decimale(381, PassoImportoPunti));
    righe.push_back(Decimale(382, PassoPunti));
    righe.push_back(Decimale(383, BuonoValore1));
    righe.push_back(Decimale(384, BuonoPunti1));
    righe.push_back(Decimale(385, BuonoValore2));
    righe.push_back(Decimale(386, BuonoPunti2));
    righe.push_back(Decimale(387, BuonoValore3));
    righe.push_back(Decimale(388, BuonoPunti3));
    righe.push_back(Decimale(389, BuonoValore4));
    righe.push_back(Decimale(390, BuonoPunti4));
    righe.push_back(Decimale(391, BuonoValore5));
    righe.push_back(Decimale(392, BuonoPunti5));
    righe.push_back(Intero(393, ContoTesseraPunti));
    righe.push_back(Testo(394, CodMovPuntiMaturati));
    righe.push_back(Testo(395, CodMovBuoniSconto));
    righe.push_back(Testo(396, CodiciPagamentoCassa));
    righe.push_back(Flag(397, ParametriLocaliVenditaOk));
    righe.push_back(Flag(398, PromozioniTuttiListiniOk));
    righe.push_back(Intero(399, TipoSalvataggio));
    righe.push_back(Testo(400, NomiTipiPagamentoPers));
    righe.push_back(Flag(401, QtaZeroInUnoOk));
    righe.push_back(Intero(402, TentativiReteAggiuntivi));
    righe.push_back(Flag(403, RiservatoSys403));
    righe.push_back(Flag(404, SistemaXpOk));
    righe.push_back(Flag(405, BloccaMagazzinoOrigineOk));
    righe.push_back(Flag(406, ProgressivoSignificativoOk));
    righe.push_back(Intero(407, MagazzinoOrigineBloccato));
    righe.push_back(FlagInvertito(408, DecodificaPerDescrizioneOk));
    righe.push_back(FlagInvertito(409, ScontiTestataInXmlOk));
    righe.push_back(Flag(410, CaricoProduzioneAvvioOk));
    righe.push_back(Flag(411, DatiFiscaliInRegistrazioniOk));
    righe.push_back(Flag(412, CaricoProduzionePeriodicoOk));
    righe.push_back(Flag(413, CaricoProduzioneMenuOk));
    righe.push_back(Flag(414, PersonalizzaPerUtenteOk));
    righe.push_back(Flag(415, ModificaAttribuzionePuntiOk));
    righe.push_back(FlagInvertito(416, TogliLottoListiniOk));
    righe.push_back(Flag(417, ZoomFinestreOk));
    righe.push_back(Intero(418, PercZoomFinestre));
    righe.push_back(Intero(419, GiorniSalvataggioRecenti));
    righe.push_back(Flag(420, EsploraCartelleDocumentiOk));
    righe.push_back(Flag(421, ConfigurazioniCondiviseOk));
    for (int k = 7; k <= 12; ++k) {
      righe.push_back(Testo(408 + 2 * k, NomeColonnaAgg[k]));
      righe.push_back(Intero(409 + 2 * k, FormatoColonnaAgg[k]));
    }
    righe.push_back(Testo(434, TitoloOrdiniFornitori));
    righe.push_back(Testo(435, TitoloDdtAcquisti));
    righe.push_back(Testo(436, TitoloFattureAcquisti));
    righe.push_back(FlagInvertito(437, CodiciNaturaFeOk));
    righe.push_back(Intero(438, DataNeiFileSpostati));
    righe.push_back(Flag(439, CaricoProduzioneDedicataOk));
    righe.push_back(Intero(440, ArticoliPadreLotti));
    righe.push_back(Testo(441, PrefissoIncassiPn));
    righe.push_back(Testo(442, PrefissoPagamentiPn));
    righe.push_back(Testo(443, PrefissoIncassiEc));
    righe.push_back(Testo(444, PrefissoPagamentiEc));
    righe.push_back(FlagInvertito(445, ArchiviaNotifichePecOk));
    righe.push_back(Flag(446, RaggruppaQtaZeroOk));
    righe.push_back(Flag(447, CampoClienteScontrinoOk));
    righe.push_back(Intero(448, NumCampoClienteScontrino));
    righe.push_back(Flag(449, CodiciArticoloScontrinoOk));
    for (size_t i = 0; i < righe.size(); ++i) {
      if (righe[i].riga != static_cast<int>(i) + 1)
        qFatal("qoSys.dat: la riga %d e' in posizione %d", righe[i].riga, static_cast<int>(i) + 1);
    }
    if (righe.size() != RigheFileSistema) qFatal("qoSys.dat: %d righe", int(righe.size()));
    return righe;
  }();
  return righe;
}

void LeggiRiga(LettoreParametri& file, const RigaSistema& r) {
  int intero = 0;
  bool flag = false;
  double decimale = 0;
  QString testo;
  switch (r.tipo) {
    case TipoRiga::Intero:
      file.LeggiIntero(r.intero ? *r.intero : intero);
      break;
    case TipoRiga::Flag:
      file.LeggiFlag(r.flag ? *r.flag : flag);
      break;
    case TipoRiga::FlagInvertito:
      file.LeggiFlagInvertito(r.flag ? *r.flag : flag);
      break;
    case TipoRiga::Decimale:
      file.LeggiDecimale(r.decimale ? *r.decimale : decimale);
      break;
    case TipoRiga::Testo:
      file.LeggiTesto(r.testo ? *r.testo : testo);
      break;
  }
}

void ScriviRiga(ScrittoreParametri& file, const RigaSistema& r) {
  switch (r.tipo) {
    case TipoRiga::Intero:
      file.ScriviIntero(r.intero ? *r.intero : 0);
      break;
    case TipoRiga::Flag:
      file.ScriviFlag(r.flag ? *r.flag : false);
      break;
    case TipoRiga::FlagInvertito:
      file.ScriviFlagInvertito(r.flag ? *r.flag : true);
      break;
    case TipoRiga::Decimale:
      file.ScriviDecimale(r.decimale ? *r.decimale : 0.0);
      break;
    case TipoRiga::Testo:
      file.ScriviTesto(r.testo ? *r.testo : QString());
      break;
  }
}

// The corrections of the values read from qoSys.dat, and the values that follow them.
void CorreggiValoriLetti() {
  NumPostazione = LimitaValore(NumPostazione, 1, NumPostazioni);
  RepartoPrincipale = LimitaValore(RepartoPrincipale, 1, 99);
  PortaCom = std::max(PortaCom, 1);
  if (MesiAnalisiPnotaMag <= 0) MesiAnalisiPnotaMag = 6;
  if (ColoreRigheAlterne < 10) ColoreRigheAlterne = 0xE8FFFF;
  if (ColoreRigheAlterneAcquisti < 10) ColoreRigheAlterneAcquisti = 0xFBEFE6;
  if (ColoreIntestazioniTabelle < 10) ColoreIntestazioniTabelle = 0xF5F1F1;
  if (FattoreScalaPdf < 0.01) FattoreScalaPdf = 1.332;
  PrefissoPdfExport = SoloStampabili(PrefissoPdfExport);
  ImpostaColoriGradDefault();
  DimCarattereInUso = DimCarattereStampa;
  if (SommaMultiploMisureOk) MultiploSuDimensioniOk = false;
  CodFormatoPunti = PuntiInteriOk ? 0 : 10;
}

// Whether the last load read 3Dir_Sys.dat itself and found it sound: the safety copies of
// the folder file follow it. It is kept apart from FileSistemaApertoOk, so that a sound
// folder file never lets the next save copy a qoSys.dat that could not be read over its
// last good ".Old" copy.
bool DirSysApertoOk = false;

// A folder text as the folder modes compare it: "/" separators, trimmed, in capitals and
// ending in "/".
QString CartellaConfrontabile(const QString& cartella) {
  QString c = ConvertiPercorsoWindows(cartella).toUpper();
  if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
  return c;
}

// Reads 3Dir_Sys.dat and sets the data folders from it. Only the file itself is read,
// never its ".Old" copy; a missing file leaves the folders as they are, and so does each
// line the file does not hold. Returns whether the file itself was opened.
bool CaricaDirSys() {
  LettoreParametri file;
  if (!ApriFileParametriLettura(file, DirSysApertoOk, PercorsoFileDati(FileDirSistema), false))
    return false;
  if (file.DaCopiaOld()) {
    file.Chiudi(FileDirSistema, false);
    return false;
  }
  if (file.NumeroRighe() == 0) {
    // Empty or not a text file (reported on closing): nothing to take from it.
    file.Chiudi(FileDirSistema, true);
    return true;
  }
  QString archivi = DirArchivi;
  QString primaNota = DirPrimaNota;
  QString pdf = DirPdf;
  QString scambio = DirScambio;
  QString fattureElettroniche = DirFattureElettroniche;
  file.LeggiTesto(archivi);
  file.LeggiTesto(primaNota);
  file.LeggiTesto(pdf);
  file.LeggiTesto(scambio);
  file.LeggiTesto(CartellaStampanteFiscale);
  if (file.FineFile()) {
    // Files written before the electronic invoices had their folder.
    fattureElettroniche = AggiungiBarra(PulisciTesto(archivi)) + SottocartellaXml;
    CreaCartellaSeManca(RisolviCartellaRelativa(ConvertiPercorsoWindows(fattureElettroniche)));
  } else {
    file.LeggiTesto(fattureElettroniche);
  }
  int modo = 0;
  file.LeggiIntero(modo);
  file.Chiudi(FileDirSistema, true);

  if (modo == 0) {
    const QString base = CartellaConfrontabile(archivi);
    const bool comeBase =
        CartellaConfrontabile(primaNota) == base &&
        CartellaConfrontabile(pdf) == base + QStringLiteral("DOCPDF/") &&
        CartellaConfrontabile(fattureElettroniche) == base + QStringLiteral("XML/");
    modo = comeBase ? 1 : 2;
  }
  ModoCartelle = modo;
  // Mode 1 derives the folders from the archives folder; mode 2, and a mode this program
  // does not know, keeps each folder as stored.
  if (ModoCartelle == 1)
    ImpostaCartelleArchivi(archivi, scambio);
  else
    ImpostaCartelleDati(archivi, primaNota, pdf, fattureElettroniche, scambio);
  return true;
}

}  // namespace

bool LoadDatiSistema(const QString& nomeFile) {
  ImpostaDefaultSistema();
  const bool fileDefault = nomeFile.isEmpty();
  const QString percorso = fileDefault ? PercorsoFileSys(FileSistema) : nomeFile;
  const QString nomeVisibile = fileDefault ? FileSistema : QFileInfo(percorso).fileName();

  LettoreParametri file;
  const bool aperto = ApriFileParametriLettura(file, FileSistemaApertoOk, percorso, fileDefault);
  bool corto = false;
  if (aperto) {
    for (const RigaSistema& r : TracciatoFileSistema()) {
      LeggiRiga(file, r);
      if (r.riga == RigheParteCompletaSistema && file.FineFile()) corto = true;
    }
    file.Chiudi(nomeVisibile, fileDefault);
  }
  CorreggiValoriLetti();

  if (PulisciTesto(CartellaSalvataggio1).isEmpty())
    CartellaSalvataggio1 = QStringLiteral(".Salva1");
  if (PulisciTesto(CartellaSalvataggio2).isEmpty())
    CartellaSalvataggio2 = QStringLiteral(".Salva2");
  if (PulisciTesto(CartellaSalvataggio3).isEmpty())
    CartellaSalvataggio3 = QStringLiteral(".Salva3");
  if (PulisciTesto(NomiTipiPagamentoPers).isEmpty()) NomiTipiPagamentoPers = ElencoNomiPagamento();

  if (fileDefault && (!aperto || corto) && ControllaMarcaInstallazione()) {
    ErroreTradotto(
        QStringLiteral("Il programma non è riuscito a caricare i") + QLatin1Char(' ') +
        QStringLiteral("\"Dati di Sistema\"") +
        QStringLiteral(". Bisogna importarli da: Utilità/Parametri/Importa/Dati Sistema"));
  }

  bool dirAperto = false;
  if (fileDefault) {
    NumTentativiRete = ModoRete ? 6 + TentativiReteAggiuntivi : 3;
    dirAperto = CaricaDirSys();
  }
  PostazioneServer = ModoRete && NumPostazione == 1;
  if (fileDefault) LoadSysMulti();

  CambioLireEuro = 1936.27;
  RicostruisciColonneRighe();
  ConvertiTipoRegistratore();
  if (PulisciTesto(CartellaOffLine).isEmpty()) CartellaOffLine = DirScambio;
  PrioritaMovimentiQtaOk = false;
  return fileDefault ? dirAperto : aperto;
}

bool SaveDatiSistema() {
  bool salvato = false;
  ScrittoreParametri file;
  if (ApriFileParametriScrittura(file, FileSistemaApertoOk, PercorsoFileSys(FileSistema))) {
    for (const RigaSistema& r : TracciatoFileSistema()) ScriviRiga(file, r);
    salvato = file.Chiudi();
  }
  const bool dirSalvato = SaveDirSys();
  SaveSysMulti();
  return salvato && dirSalvato;
}

bool SaveDirSys() {
  ScrittoreParametri file;
  if (!ApriFileParametriScrittura(file, DirSysApertoOk, PercorsoFileDati(FileDirSistema)))
    return false;
  file.ScriviTesto(DirArchivi);
  file.ScriviTesto(DirPrimaNota);
  file.ScriviTesto(DirPdf);
  file.ScriviTesto(DirScambio);
  file.ScriviTesto(CartellaStampanteFiscale);
  file.ScriviTesto(DirFattureElettroniche);
  file.ScriviTesto(QString::number(ModoCartelle));
  return file.Chiudi();
}

void ConvertiTipoRegistratore() {
  switch (TipoRegistratoreCassa) {
    case 0:
      TipoRegistratoreCassa = 10;
      if (CaratteriDescrizioneScontrino <= 0) CaratteriDescrizioneScontrino = 20;
      break;
    case 1:
      TipoRegistratoreCassa = 10;
      if (CaratteriDescrizioneScontrino <= 0) CaratteriDescrizioneScontrino = 10;
      ScontrinoMaiuscoloOk = true;
      break;
    case 2:
      TipoRegistratoreCassa = 11;
      break;
    case 3:
      TipoRegistratoreCassa = 12;
      break;
    case 4:
      TipoRegistratoreCassa = 13;
      break;
    default:
      break;
  }
}

}  // namespace qo
