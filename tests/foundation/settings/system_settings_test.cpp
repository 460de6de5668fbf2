/*
 * Tests how the system settings are loaded, corrected, saved and reset. Four tables tie the line
 * numbers of qoSys.dat to the live global variables and their defaults, and small formulas give
 * the distinctive golden value of a line, so one loop can compare a whole range of lines. The
 * fixture writes settings and folder files into the test environment, calls LoadDatiSistema or
 * SaveDatiSistema, then reads back the globals, the files and the messages shown. The settings are
 * shared process state, so each fixture test starts from the defaults and puts them back when it
 * ends.
 */
#include "foundation/settings/system_settings.h"
#include "foundation/settings/invoice_advance_setting.h"
#include "foundation/settings/system_settings_file.h"

#include "foundation/files/data_folders.h"
#include "foundation/globals.h"
#include "foundation/settings/settings_files.h"
#include "foundation/windows/messages/messages.h"
#include "settings_table_rows.h"
#include "support/file_helpers.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace qo {
namespace {

// Every setting of qoSys.dat with its line and default, transcribed from the settings
// table. The reserved lines read and ignored (15, 16, 25, 26, 32 to 35, 69) hold no
// setting and are not listed.
using test::RigaTabellaDecimale;
using test::RigaTabellaFlag;
using test::RigaTabellaIntero;
using test::RigaTabellaTesto;

const RigaTabellaIntero kInteri[] = {
    {1, &SeparatoreMigliaia, 1},
    {6, &InserimentoTaglieColori, 0},
    {7, &CodFormatoPrezzi, 12},
    {8, &CodFormatoImporti, 12},
    {9, &CodFormatoPrimaNota, 12},
    {10, &CodFormatoMoneta2, 1},
    {11, &CodFormatoEstrattiConto, 12},
    {12, &CodFormatoScadenze, 12},
    {13, &CodFormatoQuantita, 14},
    {14, &CodFormatoPerc, 14},
    {18, &AggiornaAnagraficaDaEC, 1},
    {19, &DimCarattereStampa, 9},
    {22, &MaxCaratteriUltimoCliFor, 0},
    {28, &NumPostazione, 1},
    {37, &ConversioneDescrizioni, 1},
    {47, &OraSalvataggio, 13},
    {48, &MinutoSalvataggio, 30},
    {49, &GiorniSalvataggio1, -1},
    {50, &GiorniSalvataggio2, -1},
    {51, &GiorniSalvataggio3, -1},
    {56, &CodFormatoImportiGenerici, 12},
    {57, &MenuAvvio, 2},
    {61, &GiorniControlloArchivi, 15},
    {63, &CodFormatoCosti, 24},
    {65, &ContoIncassiPagamenti, 8},
    {67, &CalcoloProvvigioni, 0},
    {70, &CaratteriRaggruppaArticoli, 0},
    {71, &TipoRegistratoreCassa, 10},
    {72, &RepartoPrincipale, 1},
    {73, &IvaReparto[1], 0},
    {74, &IvaReparto[2], 0},
    {75, &IvaReparto[3], 0},
    {76, &IvaReparto[4], 0},
    {77, &TipoReparto, 0},
    {81, &ContoIvaPerCassa, 5},
    {85, &StampaScontrinoCodDesc, 0},
    {88, &InizializzaCom, 0},
    {91, &MesiAnalisiPnotaMag, 6},
    {94, &CodFormatoPercMeno, 22},
    {95, &SottocartellaArchivioStorico, 2},
    {96, &AltezzaRigheTabelle, 0},
    {100, &ScadenzeInEstrattoConto, 0},
    {102, &TipoSalvataggioCartella3, 1},
    {105, &ColoreRigheAlterne, 0xE8FFFF},
    {106, &AumentoCarattereTabelle, 0},
    {107, &ColoreRigheAlterneAcquisti, 0xFBEFE6},
    {108, &SalvaFoto, 2},
    {113, &VistaCodiciMovimento, 0},
    {114, &AzioneDopoPdf, 0},
    {117, &MargineSxCelle, 0},
    {121, &PosizioneFinestre, 0},
    {127, &RiservatoSys127, 0},
    {142, &CaratteriDescrizioneScontrino, 0},
    {147, &PortaCom, 1},
    {152, &ColoreGradChiaro, 0},
    {153, &ColoreGradScuro, 0},
    {156, &DatoAggiuntivoInScadenze, 1},
    {157, &FormatoColonnaAgg[1], 0},
    {158, &FormatoColonnaAgg[2], 0},
    {159, &FormatoColonnaAgg[3], 0},
    {160, &FormatoColonnaAgg[4], 0},
    {161, &FormatoColonnaAgg[5], 0},
    {162, &FormatoColonnaAgg[6], 0},
    {165, &CodFormatoDimensioni, 11},
    {343, &UnitaDimensioni, 1},
    {344, &ScaricoMateriaPrima, 1},
    {352, &QtaConsegnata, 0},
    {363, &SalvaFileAccessori, 2},
    {372, &ModoOffLine, 0},
    {375, &MargineDxCelle, 0},
    {376, &ColoreIntestazioniTabelle, 0xF5F1F1},
    {393, &ContoTesseraPunti, 0},
    {399, &TipoSalvataggio, 0},
    {402, &TentativiReteAggiuntivi, 0},
    {407, &MagazzinoOrigineBloccato, 0},
    {418, &PercZoomFinestre, 0},
    {419, &GiorniSalvataggioRecenti, 0},
    {423, &FormatoColonnaAgg[7], 0},
    {425, &FormatoColonnaAgg[8], 0},
    {427, &FormatoColonnaAgg[9], 0},
    {429, &FormatoColonnaAgg[10], 0},
    {431, &FormatoColonnaAgg[11], 0},
    {433, &FormatoColonnaAgg[12], 0},
    {438, &DataNeiFileSpostati, 0},
    {440, &ArticoliPadreLotti, 0},
    {448, &NumCampoClienteScontrino, 0},
};
const RigaTabellaFlag kFlag[] = {
    {2, &TroncaDecimaliOk, true},
    {4, &PrezziIvaCompresaOk, false},
    {5, &CostiIvaCompresaOk, false},
    {17, &SaldoAvereMenoDareOk, true},
    {20, &ScontrinoFiscaleOk, true},
    {21, &ScontiTestataSommatiOk, false},
    {27, &AvvisoInserimentoAnagraficaOk, false},
    {38, &SalvataggioPeriodicoOk, true},
    {39, &ConfermaSalvataggioOk, false},
    {40, &SalvataggioOttimizzatoOk, true},
    {41, &SalvaCartella1Ok, true},
    {42, &SalvaCartella2Ok, true},
    {43, &SalvaCartella3Ok, true},
    {44, &SalvaAllAvvioOk, false},
    {45, &SalvaAllUscitaOk, true},
    {46, &SalvaOgniGiornoOk, false},
    {55, &ComandiConversioneMonetaOk, false},
    {58, &AggiornaContoIncassiOk, true},
    {60, &StampaDataOggiOk, true},
    {62, &ControlloArchiviOk, false},
    {66, &AvvisoIncongruenzeVenditaOk, true},
    {68, &PrioritaCodiceArticoloOk, false},
    {78, &AnnoDueCifreOk, false},
    {79, &NumUtenteInCodice3Ok, false},
    {80, &QtaImpegnataOk, false},
    {84, &IvaPerCassaOk, false},
    {86, &CodiciFornitoreDuplicatiOk, false},
    {87, &AvvisoFatturaDifferitaOk, true},
    {89, &ProduzioneDisattivataOk, false},
    {90, &SommaIvaEsenteOk, true},
    {92, &ArchiviPersonalizzabiliOk, false},
    {93, &AvvisoIvaZeroOk, true},
    {101, &OmaggiOk, false},
    {103, &DistintaBaseDocumentiOk, true},
    {104, &TaglieColoriPerCategoriaOk, false},
    {109, &ImportiInCentesimiOk, false},
    {110, &DatiRibaInScadenzeOk, false},
    {111, &ArrotondamentoImpostaOk, false},
    {112, &PromozioniOk, false},
    {115, &EsportazioneFilconadOk, false},
    {116, &RicercaArticoliMagazzinoOk, false},
    {118, &TabellaPrezziQtaOk, false},
    {119, &TabellaPrezziUnicaOk, true},
    {120, &OrdinaSoloAlfanumericiOk, true},
    {122, &EvidenziaRigaAttivaOk, true},
    {123, &CostiUltimiPerFornitoreOk, false},
    {124, &DuplicaDistintaBaseOk, true},
    {125, &OrdineColonnePersDefaultOk, false},
    {128, &CartellaScambioCopieOk, false},
    {129, &CampiAnagraficaPerUtenteOk, false},
    {136, &TabelleDatiAggiuntiviUgualiOk, true},
    {137, &ScadenzeNomePrimaOk, false},
    {138, &ConfermaChiusuraOk, false},
    {139, &ListiniCategorieOk, false},
    {140, &AvvisoFidoOk, false},
    {141, &DuplicaFattureElScambioOk, true},
    {143, &PrioritaMovimentiQtaOk, false},
    {145, &ProvvigioneSuMargineOk, false},
    {148, &ProgressivoFineRegistrazioneOk, false},
    {149, &CartelleConNumeroAziendaOk, true},
    {151, &ColoreFinestrePersOk, false},
    {154, &ScontrinoMaiuscoloOk, false},
    {155, &PrezzoMinimoPercOk, false},
    {163, &TouchScreenOk, false},
    {164, &TrasferimentoParamDestOk, false},
    {166, &RiservatoSys166, false},
    {167, &QtaPerUnitaMisuraOk, true},
    {335, &PrezzoInferioreOk, false},
    {336, &MultiploMisureLxHOk, false},
    {337, &MultiploSuDimensioniOk, false},
    {338, &NomiDimensioniPersOk, false},
    {339, &DimensioniInPnotaMagOk, true},
    {341, &SommaMultiploMisureOk, false},
    {345, &TerzaDimensioneOk, false},
    {346, &UnitaNelNomeDimensioneOk, true},
    {347, &FeFirmaDigitaleOk, true},
    {348, &FeInvioPecOk, true},
    {351, &FeConservazioneOk, true},
    {353, &SelezioneCartellePrecedenteOk, false},
    {355, &AnteprimaTabellareFeOk, false},
    {356, &PrefissoXmlCommercialistaOk, false},
    {357, &FormatoElettronicoTuttiOk, false},
    {358, &AvvisoAggiornamentiOk, true},
    {361, &ArrotondaMisurePezzoOk, false},
    {362, &CentriCostoOk, false},
    {366, &TabellaPagamentiUnicaOk, true},
    {367, &NuovaInterfacciaCassaOk, true},
    {368, &ProduzioneConGiacenzaOk, true},
    {369, &InvioSdiPortaleOk, false},
    {370, &NomeXmlConAnnoOk, false},
    {371, &DistintaBaseSuCampoIdOk, false},
    {373, &RicercaInSuccessioneOk, false},
    {374, &IntestazioniNeretteOk, true},
    {377, &PuntiFedeltaOk, false},
    {378, &PuntiInteriOk, true},
    {397, &ParametriLocaliVenditaOk, false},
    {398, &PromozioniTuttiListiniOk, false},
    {401, &QtaZeroInUnoOk, false},
    {403, &RiservatoSys403, false},
    {404, &SistemaXpOk, false},
    {405, &BloccaMagazzinoOrigineOk, false},
    {406, &ProgressivoSignificativoOk, false},
    {408, &DecodificaPerDescrizioneOk, true},
    {409, &ScontiTestataInXmlOk, true},
    {410, &CaricoProduzioneAvvioOk, false},
    {411, &DatiFiscaliInRegistrazioniOk, false},
    {412, &CaricoProduzionePeriodicoOk, false},
    {413, &CaricoProduzioneMenuOk, false},
    {414, &PersonalizzaPerUtenteOk, false},
    {415, &ModificaAttribuzionePuntiOk, false},
    {416, &TogliLottoListiniOk, true},
    {417, &ZoomFinestreOk, false},
    {420, &EsploraCartelleDocumentiOk, false},
    {421, &ConfigurazioniCondiviseOk, false},
    {437, &CodiciNaturaFeOk, true},
    {439, &CaricoProduzioneDedicataOk, false},
    {445, &ArchiviaNotifichePecOk, true},
    {446, &RaggruppaQtaZeroOk, false},
    {447, &CampoClienteScontrinoOk, false},
    {449, &CodiciArticoloScontrinoOk, false},
};
const RigaTabellaDecimale kDecimali[] = {
    {3, &IvaPredefinita, 22.0},
    {64, &PercAumentoCosti, 3.0},
    {146, &FattoreScalaPdf, 1.332},
    {359, &GiorniControlloAggiornamenti, 15.0},
    {360, &DataProssimoControlloAgg, 0.0},
    {379, &SogliaImportoPunti, 0.0},
    {380, &SogliaPunti, 0.0},
    {381, &PassoImportoPunti, 0.0},
    {382, &PassoPunti, 0.0},
    {383, &BuonoValore1, 0.0},
    {384, &BuonoPunti1, 0.0},
    {385, &BuonoValore2, 0.0},
    {386, &BuonoPunti2, 0.0},
    {387, &BuonoValore3, 0.0},
    {388, &BuonoPunti3, 0.0},
    {389, &BuonoValore4, 0.0},
    {390, &BuonoPunti4, 0.0},
    {391, &BuonoValore5, 0.0},
    {392, &BuonoPunti5, 0.0},
};
const RigaTabellaTesto kTesti[] = {
    {23, &CodMovIncassi, QStringLiteral("EIF01")},
    {24, &CodMovPagamenti, QStringLiteral("UPF01")},
    {29, &CartellaOffLine, QString()},
    {30, &ComandoLotteria, QString()},
    {31, &ComandoChiusura, QString()},
    {36, &NomeUtentePostazione, QString()},
    {52, &CartellaSalvataggio1, QStringLiteral(".Salva1")},
    {53, &CartellaSalvataggio2, QStringLiteral(".Salva2")},
    {54, &CartellaSalvataggio3, QStringLiteral(".Salva3")},
    {59, &TitoloPreventivi, QString()},
    {82, &CodMovIvaAcquisti, QStringLiteral("UPF01")},
    {83, &CodMovIvaVendite, QStringLiteral("EIF01")},
    {97, &Firma1, QString()},
    {98, &Firma2, QString()},
    {99, &Firma3, QString()},
    {126, &OrdineColonneDefault, QString()},
    {130, &NomeColonnaAgg[1], QString()},
    {131, &NomeColonnaAgg[2], QString()},
    {132, &NomeColonnaAgg[3], QString()},
    {133, &NomeColonnaAgg[4], QString()},
    {134, &NomeColonnaAgg[5], QString()},
    {135, &NomeColonnaAgg[6], QString()},
    {144, &TitoloOrdini, QString()},
    {150, &PrefissoPdfExport, QString()},
    {168, &UnitaMisuraCalcolo[1], QString()},
    {169, &UnitaMisuraCalcolo[2], QString()},
    {170, &UnitaMisuraCalcolo[3], QString()},
    {171, &UnitaMisuraCalcolo[4], QString()},
    {172, &UnitaMisuraCalcolo[5], QString()},
    {173, &UnitaMisuraCalcolo[6], QString()},
    {174, &UnitaMisuraCalcolo[7], QString()},
    {175, &UnitaMisuraCalcolo[8], QString()},
    {176, &UnitaMisuraCalcolo[9], QString()},
    {177, &UnitaMisuraCalcolo[10], QString()},
    {178, &UnitaMisuraCalcolo[11], QString()},
    {179, &UnitaMisuraCalcolo[12], QString()},
    {180, &UnitaMisuraCalcolo[13], QString()},
    {181, &UnitaMisuraCalcolo[14], QString()},
    {182, &UnitaMisuraCalcolo[15], QString()},
    {183, &UnitaMisuraCalcolo[16], QString()},
    {184, &UnitaMisuraCalcolo[17], QString()},
    {185, &UnitaMisuraCalcolo[18], QString()},
    {186, &UnitaMisuraCalcolo[19], QString()},
    {187, &UnitaMisuraCalcolo[20], QString()},
    {188, &UnitaMisuraCalcolo[21], QString()},
    {189, &UnitaMisuraCalcolo[22], QString()},
    {190, &UnitaMisuraCalcolo[23], QString()},
    {191, &UnitaMisuraCalcolo[24], QString()},
    {192, &UnitaMisuraCalcolo[25], QString()},
    {193, &UnitaMisuraCalcolo[26], QString()},
    {194, &UnitaMisuraCalcolo[27], QString()},
    {195, &UnitaMisuraCalcolo[28], QString()},
    {196, &UnitaMisuraCalcolo[29], QString()},
    {197, &UnitaMisuraCalcolo[30], QString()},
    {198, &UnitaMisuraCalcolo[31], QString()},
    {199, &UnitaMisuraCalcolo[32], QString()},
    {200, &UnitaMisuraCalcolo[33], QString()},
    {201, &UnitaMisuraCalcolo[34], QString()},
    {202, &UnitaMisuraCalcolo[35], QString()},
    {203, &UnitaMisuraCalcolo[36], QString()},
    {204, &UnitaMisuraCalcolo[37], QString()},
    {205, &UnitaMisuraCalcolo[38], QString()},
    {206, &UnitaMisuraCalcolo[39], QString()},
    {207, &UnitaMisuraCalcolo[40], QString()},
    {208, &UnitaMisuraCalcolo[41], QString()},
    {209, &UnitaMisuraCalcolo[42], QString()},
    {210, &UnitaMisuraCalcolo[43], QString()},
    {211, &UnitaMisuraCalcolo[44], QString()},
    {212, &UnitaMisuraCalcolo[45], QString()},
    {213, &UmStampaDa[1], QString()},
    {214, &UmStampaA[1], QString()},
    {215, &UmStampaDa[2], QString()},
    {216, &UmStampaA[2], QString()},
    {217, &UmStampaDa[3], QString()},
    {218, &UmStampaA[3], QString()},
    {219, &UmStampaDa[4], QString()},
    {220, &UmStampaA[4], QString()},
    {221, &UmStampaDa[5], QString()},
    {222, &UmStampaA[5], QString()},
    {223, &UmStampaDa[6], QString()},
    {224, &UmStampaA[6], QString()},
    {225, &UmStampaDa[7], QString()},
    {226, &UmStampaA[7], QString()},
    {227, &UmStampaDa[8], QString()},
    {228, &UmStampaA[8], QString()},
    {229, &UmStampaDa[9], QString()},
    {230, &UmStampaA[9], QString()},
    {231, &UmStampaDa[10], QString()},
    {232, &UmStampaA[10], QString()},
    {233, &UmStampaDa[11], QString()},
    {234, &UmStampaA[11], QString()},
    {235, &UmStampaDa[12], QString()},
    {236, &UmStampaA[12], QString()},
    {237, &UmStampaDa[13], QString()},
    {238, &UmStampaA[13], QString()},
    {239, &UmStampaDa[14], QString()},
    {240, &UmStampaA[14], QString()},
    {241, &UmStampaDa[15], QString()},
    {242, &UmStampaA[15], QString()},
    {243, &UmStampaDa[16], QString()},
    {244, &UmStampaA[16], QString()},
    {245, &UmStampaDa[17], QString()},
    {246, &UmStampaA[17], QString()},
    {247, &UmStampaDa[18], QString()},
    {248, &UmStampaA[18], QString()},
    {249, &UmStampaDa[19], QString()},
    {250, &UmStampaA[19], QString()},
    {251, &UmStampaDa[20], QString()},
    {252, &UmStampaA[20], QString()},
    {253, &UmStampaDa[21], QString()},
    {254, &UmStampaA[21], QString()},
    {255, &UmStampaDa[22], QString()},
    {256, &UmStampaA[22], QString()},
    {257, &UmStampaDa[23], QString()},
    {258, &UmStampaA[23], QString()},
    {259, &UmStampaDa[24], QString()},
    {260, &UmStampaA[24], QString()},
    {261, &UmStampaDa[25], QString()},
    {262, &UmStampaA[25], QString()},
    {263, &UmStampaDa[26], QString()},
    {264, &UmStampaA[26], QString()},
    {265, &UmStampaDa[27], QString()},
    {266, &UmStampaA[27], QString()},
    {267, &UmStampaDa[28], QString()},
    {268, &UmStampaA[28], QString()},
    {269, &UmStampaDa[29], QString()},
    {270, &UmStampaA[29], QString()},
    {271, &UmStampaDa[30], QString()},
    {272, &UmStampaA[30], QString()},
    {273, &UmStampaDa[31], QString()},
    {274, &UmStampaA[31], QString()},
    {275, &UmStampaDa[32], QString()},
    {276, &UmStampaA[32], QString()},
    {277, &UmStampaDa[33], QString()},
    {278, &UmStampaA[33], QString()},
    {279, &UmStampaDa[34], QString()},
    {280, &UmStampaA[34], QString()},
    {281, &UmStampaDa[35], QString()},
    {282, &UmStampaA[35], QString()},
    {283, &UmStampaDa[36], QString()},
    {284, &UmStampaA[36], QString()},
    {285, &UmStampaDa[37], QString()},
    {286, &UmStampaA[37], QString()},
    {287, &UmStampaDa[38], QString()},
    {288, &UmStampaA[38], QString()},
    {289, &UmStampaDa[39], QString()},
    {290, &UmStampaA[39], QString()},
    {291, &UmStampaDa[40], QString()},
    {292, &UmStampaA[40], QString()},
    {293, &UmStampaDa[41], QString()},
    {294, &UmStampaA[41], QString()},
    {295, &UmStampaDa[42], QString()},
    {296, &UmStampaA[42], QString()},
    {297, &UmStampaDa[43], QString()},
    {298, &UmStampaA[43], QString()},
    {299, &UmStampaDa[44], QString()},
    {300, &UmStampaA[44], QString()},
    {301, &UmStampaDa[45], QString()},
    {302, &UmStampaA[45], QString()},
    {303, &UmStampaDa[46], QString()},
    {304, &UmStampaA[46], QString()},
    {305, &UmStampaDa[47], QString()},
    {306, &UmStampaA[47], QString()},
    {307, &UmStampaDa[48], QString()},
    {308, &UmStampaA[48], QString()},
    {309, &UmStampaDa[49], QString()},
    {310, &UmStampaA[49], QString()},
    {311, &UmStampaDa[50], QString()},
    {312, &UmStampaA[50], QString()},
    {313, &UmStampaDa[51], QString()},
    {314, &UmStampaA[51], QString()},
    {315, &UmStampaDa[52], QString()},
    {316, &UmStampaA[52], QString()},
    {317, &UmStampaDa[53], QString()},
    {318, &UmStampaA[53], QString()},
    {319, &UmStampaDa[54], QString()},
    {320, &UmStampaA[54], QString()},
    {321, &UmStampaDa[55], QString()},
    {322, &UmStampaA[55], QString()},
    {323, &UmStampaDa[56], QString()},
    {324, &UmStampaA[56], QString()},
    {325, &UmStampaDa[57], QString()},
    {326, &UmStampaA[57], QString()},
    {327, &UmStampaDa[58], QString()},
    {328, &UmStampaA[58], QString()},
    {329, &UmStampaDa[59], QString()},
    {330, &UmStampaA[59], QString()},
    {331, &UmStampaDa[60], QString()},
    {332, &UmStampaA[60], QString()},
    {333, &RiservatoSys333, QString()},
    {334, &RiservatoSys334, QString()},
    {340, &NomiDimensioni, QString()},
    {342, &SuffissoMinimoFatturabile, QString()},
    {349, &TitoloDdT, QString()},
    {350, &TitoloFatture, QString()},
    {354, &AlternativaDdtN, QString()},
    {364, &CodArticoloDefaultMag, QString()},
    {365, &ColonneAggiuntiveMag, QString()},
    {394, &CodMovPuntiMaturati, QString()},
    {395, &CodMovBuoniSconto, QString()},
    {396, &CodiciPagamentoCassa, QString()},
    {400, &NomiTipiPagamentoPers, QString()},
    {422, &NomeColonnaAgg[7], QString()},
    {424, &NomeColonnaAgg[8], QString()},
    {426, &NomeColonnaAgg[9], QString()},
    {428, &NomeColonnaAgg[10], QString()},
    {430, &NomeColonnaAgg[11], QString()},
    {432, &NomeColonnaAgg[12], QString()},
    {434, &TitoloOrdiniFornitori, QString()},
    {435, &TitoloDdtAcquisti, QString()},
    {436, &TitoloFattureAcquisti, QString()},
    {441, &PrefissoIncassiPn, QString()},
    {442, &PrefissoPagamentiPn, QString()},
    {443, &PrefissoIncassiEc, QString()},
    {444, &PrefissoPagamentiEc, QString()},
};

// The values written into the golden file: a distinctive value on every line.
int InteroGolden(int riga) {
  if (riga == 72) return 72;  // the main department stays within 1..99
  // Two lines hold negative numbers, -1022 and -1448, so that the sign is also carried through the
  // load and the save.
  if (riga == 22 || riga == 448) return -(1000 + riga);
  return 1000 + riga;
}
double DecimaleGolden(int riga) {
  return riga + 0.5;
}
QString TestoGolden(int riga) {
  if (riga == 97) return QStringLiteral("Firma è € 97");
  return QStringLiteral("T") + QString::number(riga);
}
// Flags hold the value that is not their default, except where a correction after
// loading turns them off again.
bool FlagGolden(const RigaTabellaFlag& r) {
  if (r.riga == 143 || r.riga == 337) return false;
  return !r.predefinito;
}
// Lines that the saver writes empty whatever the golden file holds: the reserved lines
// read and ignored, PrioritaMovimentiQtaOk (always off after loading) and
// MultiploSuDimensioniOk (off when SommaMultiploMisureOk is on).
const int kRigheSalvateVuote[] = {15, 16, 25, 26, 32, 33, 34, 35, 69, 143, 337};

using test::LeggiFile;
using test::Righe;
using test::ScriviFile;
using test::UnisciRighe;

// Fixture for the tests that touch files. It fixes the global state that loading depends on
// (network mode, number of stations, installation marker) and offers helpers to write the two
// settings files and to pick out the error messages.
class SystemSettingsTest : public test::AmbienteTest {
 protected:
  // The base class goes first because the paths used below start from DirDati. The network mode
  // must be set before ImpostaDefaultSistema, since one default follows it.
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = false;
    NumPostazioni = 2000;
    NumPostazione = 1;
    FileSistemaApertoOk = false;
    UltimoErrore.clear();
    OraUltimoErrore = QDateTime();
    // An installation that has already run: a missing settings file is reported.
    ScriviFile(DirDati + QStringLiteral("/D_Install.txt"), "T:01/01/2024\r\n");
    // Put back to 0 after the marker file is written, so that nothing concluded about the
    // installation by an earlier test is carried over. The fresh installation test does the same
    // after removing the file.
    StatoMarcaInstallazione = 0;
    ImpostaDefaultSistema();
  }
  void TearDown() override {
    // Later tests of the same process expect the default settings.
    ImpostaDefaultSistema();
    // The base class is closed last, after the settings have been put back while the test
    // environment still exists.
    AmbienteTest::TearDown();
  }

  // The two files live in different folders, qoSys.dat under DirSys and 3Dir_Sys.dat under
  // DirDati. The paths are built at each call, so they follow the current values of those globals.
  QString FileSys() const { return DirSys + QStringLiteral("/qoSys.dat"); }
  QString FileDir() const { return DirDati + QStringLiteral("/3Dir_Sys.dat"); }

  // Returns the lines of the golden fixture without checking how many there are; ScriviQoSys
  // checks the count before it indexes them.
  static QList<QByteArray> RigheGolden() {
    return Righe(LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qosys_golden.dat"))));
  }

  // Writes qoSys.dat from the golden file: its first `righe` lines, with some replaced.
  void ScriviQoSys(const std::map<int, QByteArray>& sostituzioni = {}, int righe = 449) {
    // Replacements are keyed by file line, from 1 to 449, and applied before the cut, so one that
    // lies beyond `righe` is dropped. For example, key 28 changes element 27 of the list. A wrong
    // count in the fixture ends only this helper, not the test that called it, and qoSys.dat is
    // then not written.
    QList<QByteArray> r = RigheGolden();
    ASSERT_EQ(r.size(), 449);
    for (const auto& [riga, testo] : sostituzioni) r[riga - 1] = testo;
    ScriviFile(FileSys(), UnisciRighe(r.mid(0, righe)));
  }

  // Takes the raw bytes, line ends included, so a test can write a folder file with fewer lines
  // than usual or with none.
  void ScriviDirSys(const QByteArray& dati) { ScriviFile(FileDir(), dati); }

  // Counts as errors the messages whose text begins with "Errore". Tests that expect complete
  // silence look at the whole message list instead, which also holds the other notices.
  QStringList Errori() const {
    QStringList errori;
    for (const auto& m : test::Porta().messaggi) {
      if (m.testo.startsWith(QStringLiteral("Errore"))) errori << m.testo;
    }
    return errori;
  }
};

// No import command is offered: the program has none yet.
const char kErroreDatiSistema[] =
    "Il programma non è riuscito a caricare i \"Dati di Sistema\": sono stati usati i valori "
    "predefiniti";

// Looks for a part of the text and not the whole, so the words around it may change. An empty list
// gives false.
bool MostratoTesto(const QStringList& testi, const QString& parte) {
  for (const QString& t : testi) {
    if (t.contains(parte)) return true;
  }
  return false;
}

// Checks that every setting of the lines from..to holds its golden value.
void ControllaValoriGolden(int da, int a) {
  // The checks are EXPECT and not ASSERT, so one run reports every wrong line with its number.
  // Reserved lines have no row in the tables and are passed over without a check.
  for (const RigaTabellaIntero& r : kInteri) {
    if (r.riga >= da && r.riga <= a)
      EXPECT_EQ(*r.valore, InteroGolden(r.riga)) << "riga " << r.riga;
  }
  for (const RigaTabellaFlag& r : kFlag) {
    if (r.riga >= da && r.riga <= a) EXPECT_EQ(*r.valore, FlagGolden(r)) << "riga " << r.riga;
  }
  for (const RigaTabellaDecimale& r : kDecimali) {
    if (r.riga >= da && r.riga <= a)
      EXPECT_DOUBLE_EQ(*r.valore, DecimaleGolden(r.riga)) << "riga " << r.riga;
  }
  for (const RigaTabellaTesto& r : kTesti) {
    if (r.riga >= da && r.riga <= a) EXPECT_EQ(*r.valore, TestoGolden(r.riga)) << "riga " << r.riga;
  }
}

// Checks that every setting of the lines from..to holds its default. Values that loading
// completes are checked by the callers.
void ControllaPredefiniti(int da, int a, const std::vector<int>& salta = {}) {
  // True when a line is outside the range or in the caller's list. The callers list 29, 152, 153
  // and 400 after a load, because loading fills these when they are empty or when the window
  // colours are not customised.
  auto saltata = [&](int riga) {
    return riga < da || riga > a || std::find(salta.begin(), salta.end(), riga) != salta.end();
  };
  for (const RigaTabellaIntero& r : kInteri) {
    if (saltata(r.riga) || r.predefinito < 0) continue;
    EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
  }
  for (const RigaTabellaFlag& r : kFlag) {
    if (!saltata(r.riga)) EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
  }
  for (const RigaTabellaDecimale& r : kDecimali) {
    if (!saltata(r.riga)) EXPECT_DOUBLE_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
  }
  for (const RigaTabellaTesto& r : kTesti) {
    if (!saltata(r.riga)) EXPECT_EQ(*r.valore, r.predefinito) << "riga " << r.riga;
  }
}

// Guards the tables themselves, since a line left out of them would go unchecked in all the other
// tests. The four tables give 440 settings, and the 9 reserved lines bring the total to 449.
TEST(SystemSettingsTable, EveryLineIsListedOnce) {
  std::vector<int> righe;
  for (const auto& r : kInteri) righe.push_back(r.riga);
  for (const auto& r : kFlag) righe.push_back(r.riga);
  for (const auto& r : kDecimali) righe.push_back(r.riga);
  for (const auto& r : kTesti) righe.push_back(r.riga);
  for (int r : {15, 16, 25, 26, 32, 33, 34, 35, 69}) righe.push_back(r);
  std::sort(righe.begin(), righe.end());
  ASSERT_EQ(righe.size(), 449u);
  for (int i = 0; i < 449; ++i) ASSERT_EQ(righe[i], i + 1);
}

// Run in a process of its own by the test below, before anything sets the defaults.
TEST(SystemSettingsInitialValues, DISABLED_InThisProcess) {
  // This is a plain TEST without the fixture, whose SetUp would call ImpostaDefaultSistema and
  // hide a wrong initial value of a global. The intervals are checked apart because the table has
  // no fixed value for them.
  ControllaPredefiniti(1, 449);
  EXPECT_EQ(GiorniSalvataggio1, 1);
  EXPECT_EQ(GiorniSalvataggio2, 1);
  EXPECT_EQ(GiorniSalvataggio3, 0);
}

// Starts this same program again with a filter for the disabled test above, so the globals are
// seen as a new process has them, whatever tests have already run here.
TEST(SystemSettingsInitialValues, AreTheDefaults) {
  QProcess figlio;
  // Errors and normal output are read as one text, which is printed when a check fails; otherwise
  // the reason for a failure in the child process would be lost.
  figlio.setProcessChannelMode(QProcess::MergedChannels);
  figlio.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_also_run_disabled_tests"),
       QStringLiteral("--gtest_filter=SystemSettingsInitialValues.DISABLED_InThisProcess")});
  // Waits at most 60 seconds. A child that does not start or does not finish stops the test here,
  // before its output and exit code are read.
  ASSERT_TRUE(figlio.waitForFinished(60000));
  const QString uscita = QString::fromLocal8Bit(figlio.readAll());
  EXPECT_EQ(figlio.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
  // The exit code is not enough, because a run whose filter matches no test can also end with 0.
  // If the disabled test is renamed, this line is what fails, so the name in the filter must
  // follow it.
  EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uscita.toStdString();
}

// After a load has changed every setting, the reset of the settings gives back the start
// values of a fresh process (those of the test above), without the draw of the backup
// intervals, and the values outside the table their initial ones.
TEST_F(SystemSettingsTest, ResetGivesTheStartValuesOfAFreshProcess) {
  ScriviFile(FileSys(),
             LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qosys_golden.dat"))));
  ScriviFile(FileDir(),
             LeggiFile(test::PercorsoFixture(QStringLiteral("settings_3dirsys_golden.dat"))));
  // Must succeed, since the reset proves something only if the settings and the folders have first
  // moved away from their start values.
  ASSERT_TRUE(LoadDatiSistema());

  // Both resets are needed for the checks below, which cover the settings of the table and also
  // values kept outside it, such as ModoCartelle.
  AzzeraStatoSistema();
  AzzeraStatoFileSistema();

  // No line is skipped here, unlike after a load: the offline folder, the payment names and the
  // two window colours must be back at their bare defaults and not at the values that loading
  // completes.
  ControllaPredefiniti(1, 449);
  EXPECT_EQ(GiorniSalvataggio1, 1);
  EXPECT_EQ(GiorniSalvataggio2, 1);
  EXPECT_EQ(GiorniSalvataggio3, 0);
  // The golden load had set these to other values: 1019 for the character size in use, 10 for the
  // points format, 2 for the folder mode and /dati/Cassa/ for the printer folder.
  EXPECT_EQ(DimCarattereInUso, 9);
  EXPECT_EQ(CodFormatoPunti, 0);
  EXPECT_EQ(ModoCartelle, 0);
  EXPECT_TRUE(CartellaStampanteFiscale.isEmpty());
}

TEST_F(SystemSettingsTest, GoldenFileLoadsEveryValueFromItsLine) {
  ScriviFile(FileSys(),
             LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qosys_golden.dat"))));
  ScriviFile(FileDir(),
             LeggiFile(test::PercorsoFixture(QStringLiteral("settings_3dirsys_golden.dat"))));

  // Without a file name, the result follows the folder file in these tests: false when
  // 3Dir_Sys.dat is missing, true even when it is empty. It does not tell whether qoSys.dat was
  // good; FileSistemaApertoOk is checked for that.
  EXPECT_TRUE(LoadDatiSistema());

  ControllaValoriGolden(1, 449);
  EXPECT_TRUE(FileSistemaApertoOk);
  // Values set with the settings.
  EXPECT_EQ(DimCarattereInUso, 1019);
  EXPECT_EQ(CodFormatoPunti, 10);  // whole points off
  EXPECT_DOUBLE_EQ(CambioLireEuro, 1936.27);
  EXPECT_FALSE(PostazioneServer);
  EXPECT_EQ(NumTentativiRete, 3);
  // The folder file, mode 2: every folder as stored.
  EXPECT_EQ(DirArchivi, QStringLiteral("/dati/Archivi/"));
  EXPECT_EQ(DirPrimaNota, QStringLiteral("/dati/PrimaNota/"));
  EXPECT_EQ(DirPdf, QStringLiteral("/dati/DocPdf/"));
  EXPECT_EQ(DirScambio, QStringLiteral("/dati/Scambio/"));
  EXPECT_EQ(CartellaStampanteFiscale, QStringLiteral("/dati/Cassa/"));
  EXPECT_EQ(DirFattureElettroniche, QStringLiteral("/dati/FattureXml/"));
  EXPECT_EQ(ModoCartelle, 2);
  // A sound pair of files must load without any notice, so the whole message list is checked and
  // not only the errors.
  EXPECT_TRUE(test::Porta().messaggi.empty())
      << test::Porta().testiMostrati().join('\n').toStdString();
}

TEST_F(SystemSettingsTest, GoldenFileSavesByteForByteAndLoadsBackTheSameValues) {
  const QByteArray golden =
      LeggiFile(test::PercorsoFixture(QStringLiteral("settings_qosys_golden.dat")));
  const QByteArray goldenDir =
      LeggiFile(test::PercorsoFixture(QStringLiteral("settings_3dirsys_golden.dat")));
  ScriviFile(FileSys(), golden);
  ScriviFile(FileDir(), goldenDir);
  ASSERT_TRUE(LoadDatiSistema());

  // Saves straight after the load, with nothing changed in between, so any difference from the
  // golden file comes from the load or from the saver.
  ASSERT_TRUE(SaveDatiSistema());

  QList<QByteArray> attese = Righe(golden);
  for (int riga : kRigheSalvateVuote) attese[riga - 1].clear();
  const QByteArray salvato = LeggiFile(FileSys());
  EXPECT_EQ(salvato, UnisciRighe(attese));
  EXPECT_EQ(LeggiFile(FileDir()), goldenDir);
  // The file as it was before the save is the safety copy.
  EXPECT_EQ(LeggiFile(DirSys + QStringLiteral("/qoSys.Old")), golden);

  // Loading what was saved gives the same values, and saving them again the same bytes.
  ImpostaDefaultSistema();
  // The folders are cleared along with the settings, so the values checked after the second load
  // can come only from the saved files and not from what was still in memory.
  DirArchivi = DirPrimaNota = DirPdf = DirScambio = DirFattureElettroniche = QString();
  ASSERT_TRUE(LoadDatiSistema());
  ControllaValoriGolden(1, 449);
  ASSERT_TRUE(SaveDatiSistema());
  // The first save already emptied the lines that the saver does not keep, so from here on a load
  // and a save must change nothing more.
  EXPECT_EQ(LeggiFile(FileSys()), salvato);
  EXPECT_EQ(LeggiFile(FileDir()), goldenDir);
}

// The window's options that qoSys.dat has no line for survive a save and a load, in
// qoSysAgg.dat beside it; without that file they are off and nothing is reported.
TEST_F(SystemSettingsTest, OptionsWithoutALineOfQoSysAreKeptInTheirOwnFile) {
  const QString agg = DirSys + QStringLiteral("/qoSysAgg.dat");
  // The file must not exist yet, otherwise its presence after the save would prove nothing.
  ASSERT_FALSE(QFile::exists(agg));
  NomeFilePdfSenzaSpaziOk = true;
  AnticipoFattureOk = true;
  ASSERT_TRUE(SaveDatiSistema());
  ASSERT_TRUE(QFile::exists(agg));
  EXPECT_EQ(Righe(LeggiFile(agg)).size(), 2);

  // Turned off in memory first, so that the true values found after the load can only have been
  // read from qoSysAgg.dat.
  NomeFilePdfSenzaSpaziOk = false;
  AnticipoFattureOk = false;
  LoadDatiSistema();
  EXPECT_TRUE(NomeFilePdfSenzaSpaziOk);
  EXPECT_TRUE(AnticipoFattureOk);

  // Both options are true at this point. With the file gone, the load has to turn them off and not
  // leave the values of the previous load.
  ASSERT_TRUE(QFile::remove(agg));
  test::Porta().messaggi.clear();
  LoadDatiSistema();
  EXPECT_FALSE(NomeFilePdfSenzaSpaziOk);
  EXPECT_FALSE(AnticipoFattureOk);
  EXPECT_FALSE(MostratoTesto(test::Porta().testiMostrati(), QStringLiteral("qoSysAgg")));
}

TEST_F(SystemSettingsTest, MissingFileGivesEveryDefault) {
  // Every setting away from its default first, so that the defaults must be set again.
  ScriviQoSys();
  ASSERT_TRUE(QFile::exists(FileSys()));
  LoadDatiSistema();
  ASSERT_TRUE(QFile::remove(FileSys()));
  // Kept for the check of CartellaOffLine, which takes the exchange folder when its own line gives
  // nothing. There is no folder file in this test to change DirScambio during the load.
  const QString scambio = DirScambio;
  // The messages and the last error of the first load are removed, so what is checked at the end
  // belongs to the load without the file.
  test::Porta().messaggi.clear();
  UltimoErrore.clear();

  EXPECT_FALSE(LoadDatiSistema());  // no 3Dir_Sys.dat either

  ControllaPredefiniti(1, 449, {29, 152, 153, 400});
  // The backup intervals are drawn when the defaults are set, so only their limits can be checked:
  // 1 to 11, 1 to 38 and 0 to 3. A fresh process that has not set the defaults has 1, 1 and 0.
  EXPECT_GE(GiorniSalvataggio1, 1);
  EXPECT_LE(GiorniSalvataggio1, 11);
  EXPECT_GE(GiorniSalvataggio2, 1);
  EXPECT_LE(GiorniSalvataggio2, 38);
  EXPECT_GE(GiorniSalvataggio3, 0);
  EXPECT_LE(GiorniSalvataggio3, 3);
  // Completed after loading.
  EXPECT_EQ(CartellaOffLine, scambio);
  EXPECT_EQ(NomiTipiPagamentoPers,
            QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
  EXPECT_EQ(ColoreGradChiaro, 15793151);
  EXPECT_EQ(ColoreGradScuro, 33023);
  EXPECT_EQ(CodFormatoPunti, 0);
  EXPECT_EQ(DimCarattereInUso, 9);
  EXPECT_FALSE(FileSistemaApertoOk);

  const QStringList testi = test::Porta().testiMostrati();
  // Two messages are expected: one that names the missing file, and the error that says the
  // default values were used.
  EXPECT_TRUE(MostratoTesto(testi, QStringLiteral("\"qoSys\"")));
  EXPECT_TRUE(MostratoTesto(Errori(), QString::fromUtf8(kErroreDatiSistema)));
}

TEST_F(SystemSettingsTest, MissingFileOnAFreshInstallationIsQuiet) {
  // Without this marker the installation counts as new, and a missing qoSys.dat is normal. The
  // state is set to 0 as well, since SetUp wrote the marker for every test.
  QFile::remove(DirDati + QStringLiteral("/D_Install.txt"));
  StatoMarcaInstallazione = 0;

  LoadDatiSistema();

  EXPECT_TRUE(test::Porta().messaggi.empty())
      << test::Porta().testiMostrati().join('\n').toStdString();
  // Being quiet must not mean that the load did nothing: the defaults are still in place.
  EXPECT_EQ(CodFormatoImporti, 12);
}

// The mode is read when ImpostaDefaultSistema runs, so changing ModoRete alone does not change the
// setting. The second half also shows that the default goes back to false and is not left on.
TEST_F(SystemSettingsTest, DefaultsFollowTheNetworkMode) {
  ModoRete = true;
  ImpostaDefaultSistema();
  EXPECT_TRUE(ControlloArchiviOk);
  ModoRete = false;
  ImpostaDefaultSistema();
  EXPECT_FALSE(ControlloArchiviOk);
}

TEST_F(SystemSettingsTest, ShortFileKeepsTheDefaultsOfTheMissingLines) {
  struct Caso {
    const char* nome;
    int righe;
    bool errore;  // the "Dati di Sistema" error
  };
  for (const Caso& c : {Caso{"fino al touch screen", 163, true}, Caso{"a metà", 300, false},
                        Caso{"pochissime righe", 40, true}}) {
    SCOPED_TRACE(c.nome);
    test::Porta().messaggi.clear();
    UltimoErrore.clear();
    ScriviQoSys({}, c.righe);

    LoadDatiSistema();

    // The lines present must be read as usual, even when the file is so short that the error is
    // shown.
    ControllaValoriGolden(1, c.righe);
    // 29 and 400 are completed after loading; 143 is always off.
    ControllaPredefiniti(c.righe + 1, 449, {29, 152, 153, 400});
    EXPECT_EQ(MostratoTesto(Errori(), QString::fromUtf8(kErroreDatiSistema)), c.errore);
  }
}

TEST_F(SystemSettingsTest, GarbageLinesKeepTheirDefaultsWithOneWarning) {
  // The bad lines cover whole and decimal numbers, and "1?2" begins with a valid digit: it must be
  // refused as a whole and not read as 1 or 12. Five bad lines must still give a single message.
  ScriviQoSys({{1, "abc"}, {3, "ventidue"}, {28, "1?2"}, {147, "zz"}, {359, "quindici"}});

  LoadDatiSistema();

  EXPECT_EQ(SeparatoreMigliaia, 1);
  EXPECT_DOUBLE_EQ(IvaPredefinita, 22);
  EXPECT_EQ(NumPostazione, 1);
  EXPECT_EQ(PortaCom, 1);
  EXPECT_DOUBLE_EQ(GiorniControlloAggiornamenti, 15);
  // The lines around them are read in their places.
  EXPECT_FALSE(TroncaDecimaliOk);
  // Whole and decimal lines near or after the bad ones: 165 gives 1165, 146 gives 146.5 and 360
  // gives 360.5. A bad line must use up its own place, or these values would come from other
  // lines.
  EXPECT_EQ(CodFormatoDimensioni, 1165);
  EXPECT_EQ(FattoreScalaPdf, 146.5);
  EXPECT_DOUBLE_EQ(DataProssimoControlloAgg, 360.5);
  const QStringList errori = Errori();
  ASSERT_EQ(errori.size(), 1) << errori.join('\n').toStdString();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("Dati numerici errati")))
      << errori[0].toStdString();
  EXPECT_TRUE(errori[0].contains(QStringLiteral("qoSys.dat"))) << errori[0].toStdString();
  // A file that had bad numbers is not kept as a safety copy at the next save.
  EXPECT_FALSE(FileSistemaApertoOk);
}

TEST_F(SystemSettingsTest, FileThatIsNotTextGivesTheDefaults) {
  QByteArray rumore;
  // Since 7 and 256 have no common factor, the bytes go through all 256 values in every 256 steps,
  // null and line ends included: 0, 7, 14 up to 252, then 3. The content is the same at each run,
  // so a failure can be repeated.
  for (int i = 0; i < 2000; ++i) rumore += char(i * 7 % 256);
  ScriviFile(FileSys(), rumore);

  LoadDatiSistema();

  ControllaPredefiniti(1, 449, {29, 152, 153, 400});
  EXPECT_FALSE(test::Porta().messaggi.empty());
  // Marked as not properly opened, like a file with bad numbers, so that the next save does not
  // make a safety copy of it.
  EXPECT_FALSE(FileSistemaApertoOk);
}

TEST_F(SystemSettingsTest, CorrectionsAfterLoading) {
  // A case is a golden file with a few lines replaced, an optional step before the load and a
  // check after it. The functions capture nothing and read the globals when they are called, so
  // the check sees the values left by the load.
  struct Caso {
    const char* nome;
    std::map<int, QByteArray> righe;
    std::function<void()> prepara;
    std::function<void()> controlla;
  };
  const std::vector<Caso> casi = {
      {"colore righe alterne 5", {{105, "5"}}, {}, [] { EXPECT_EQ(ColoreRigheAlterne, 0xE8FFFF); }},
      {"colori sotto 10",
       {{107, ""}, {376, "9"}},
       {},
       [] {
         // An empty colour and a 9 are both below 10, and each gives way to the default of its own
         // line, not to a common one.
         EXPECT_EQ(ColoreRigheAlterneAcquisti, 0xFBEFE6);
         EXPECT_EQ(ColoreIntestazioniTabelle, 0xF5F1F1);
       }},
      {"mesi -2", {{91, "-2"}}, {}, [] { EXPECT_EQ(MesiAnalisiPnotaMag, 6); }},
      {"porta COM 0", {{147, ""}}, {}, [] { EXPECT_EQ(PortaCom, 1); }},
      {"postazione 7 su 3",
       {{28, "7"}},
       [] { NumPostazioni = 3; },
       [] { EXPECT_EQ(NumPostazione, 3); }},
      {"postazione con zero postazioni",
       {{28, "7"}},
       [] { NumPostazioni = 0; },
       [] { EXPECT_EQ(NumPostazione, 1); }},
      {"reparto oltre 99", {{72, "150"}}, {}, [] { EXPECT_EQ(RepartoPrincipale, 99); }},
      {"reparto 0", {{72, ""}}, {}, [] { EXPECT_EQ(RepartoPrincipale, 1); }},
      {"fattore di scala 0", {{146, ""}}, {}, [] { EXPECT_DOUBLE_EQ(FattoreScalaPdf, 1.332); }},
      {"prefisso pdf",
       {{150, " a/b*c d "}},
       {},
       [] { EXPECT_EQ(PrefissoPdfExport, QStringLiteral("abc d")); }},
      {"registratore 1",
       {{71, "1"}, {142, ""}, {154, ""}},
       {},
       [] {
         EXPECT_EQ(TipoRegistratoreCassa, 10);
         EXPECT_EQ(CaratteriDescrizioneScontrino, 10);
         EXPECT_TRUE(ScontrinoMaiuscoloOk);
       }},
      {"registratore 0",
       {{71, ""}, {142, ""}},
       {},
       [] {
         // Type 0 also becomes 10, but with a description of 20 characters. The original type
         // therefore has to be looked at before it is replaced, or the two cases could not be told
         // apart.
         EXPECT_EQ(TipoRegistratoreCassa, 10);
         EXPECT_EQ(CaratteriDescrizioneScontrino, 20);
       }},
      {"registratore 3",
       {{71, "3"}},
       {},
       [] {
         EXPECT_EQ(TipoRegistratoreCassa, 12);
         EXPECT_EQ(CaratteriDescrizioneScontrino, 1142);
       }},
      {"somma multiplo",
       {{337, "1"}, {341, "1"}},
       {},
       [] { EXPECT_FALSE(MultiploSuDimensioniOk); }},
      {"multiplo senza somma",
       {{337, "1"}, {341, ""}},
       {},
       [] { EXPECT_TRUE(MultiploSuDimensioniOk); }},
      {"punti interi", {{378, ""}}, {}, [] { EXPECT_EQ(CodFormatoPunti, 0); }},
      {"cartelle vuote",
       {{52, ""}, {53, "  "}, {54, ""}, {29, ""}, {400, ""}},
       {},
       [] {
         EXPECT_EQ(CartellaSalvataggio1, QStringLiteral(".Salva1"));
         EXPECT_EQ(CartellaSalvataggio2, QStringLiteral(".Salva2"));
         EXPECT_EQ(CartellaSalvataggio3, QStringLiteral(".Salva3"));
         EXPECT_EQ(CartellaOffLine, DirScambio);
         EXPECT_EQ(NomiTipiPagamentoPers,
                   QStringLiteral("Contanti|Carta|Bancomat|Assegno|Non riscosso|Ticket|"));
       }},
      {"colori finestre non personalizzati",
       {{151, ""}},
       {},
       [] {
         EXPECT_EQ(ColoreGradChiaro, 15793151);
         EXPECT_EQ(ColoreGradScuro, 33023);
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Set again for every case, because two of them lower the number of stations to 3 and to 0,
    // and the golden station 1028 would then be cut in the cases that follow.
    NumPostazioni = 2000;
    // An empty function is false here, so most cases simply have no preparation. It runs before
    // the load because the number of stations is used while loading.
    if (c.prepara) c.prepara();
    ScriviQoSys(c.righe);
    LoadDatiSistema();
    c.controlla();
  }
}

TEST_F(SystemSettingsTest, NetworkValuesFollowTheLoadedStation) {
  ModoRete = true;
  ScriviQoSys({{28, "1"}, {402, "4"}});
  LoadDatiSistema();
  EXPECT_TRUE(PostazioneServer);
  EXPECT_EQ(NumTentativiRete, 10);

  ScriviQoSys({{28, "2"}, {402, "4"}});
  LoadDatiSistema();
  EXPECT_FALSE(PostazioneServer);

  ModoRete = false;
  ScriviQoSys({{28, "1"}});
  LoadDatiSistema();
  EXPECT_FALSE(PostazioneServer);
  EXPECT_EQ(NumTentativiRete, 3);
}

// The lines of the folder file are, in order: archives, first notes, pdf, exchange, printer,
// electronic invoices and mode. Mode 0 or an empty one is settled by loading: 1 if the folders lie
// under the archive, 2 if any is elsewhere. Mode 2 takes the folders as stored, mode 1 derives
// them.
TEST_F(SystemSettingsTest, FolderFileModes) {
  struct Caso {
    const char* nome;
    QByteArray file;
    std::function<void()> controlla;
  };
  const std::vector<Caso> casi = {
      {"modo 0, prima nota diversa: come salvate",
       "/a/Arch/\r\n/a/Cassa/\r\n/a/Arch/DocPdf\r\n/a/Sc/\r\n/a/Stamp/\r\n/a/Arch/Xml\r\n0\r\n",
       [] {
         // The first notes are in /a/Cassa/, outside /a/Arch/, which is enough to make mode 0
         // become 2 and keep all the folders as written.
         EXPECT_EQ(ModoCartelle, 2);
         EXPECT_EQ(DirArchivi, QStringLiteral("/a/Arch/"));
         EXPECT_EQ(DirPrimaNota, QStringLiteral("/a/Cassa/"));
         EXPECT_EQ(DirPdf, QStringLiteral("/a/Arch/DocPdf"));
         EXPECT_EQ(DirScambio, QStringLiteral("/a/Sc/"));
         EXPECT_EQ(DirFattureElettroniche, QStringLiteral("/a/Arch/Xml"));
         EXPECT_EQ(CartellaStampanteFiscale, QStringLiteral("/a/Stamp/"));
       }},
      {"modo 0, tutte sotto l'archivio: derivate",
       "C:\\Q\\Arch\r\nc:\\q\\arch\\\r\nC:\\Q\\Arch\\DocPdf\\\r\n/a/Sc/"
       "\r\n\r\nC:\\Q\\ARCH\\Xml\r\n\r\n",
       [] {
         // Windows folders compare with either separator and in any case.
         EXPECT_EQ(ModoCartelle, 1);
         EXPECT_EQ(DirPrimaNota, DirArchivi);
         // Only the last part is compared, so the check does not depend on how the separators of
         // the Windows folder before it are written.
         EXPECT_TRUE(DirPdf.endsWith(QStringLiteral("DocPdf")));
         EXPECT_TRUE(DirFattureElettroniche.endsWith(QStringLiteral("Xml")));
         EXPECT_EQ(DirScambio, QStringLiteral("/a/Sc/"));
       }},
      {"modo 1: derivate dall'archivio", "/a/Arch\r\n/x/\r\n/y/\r\n/a/Sc/\r\n\r\n/z/\r\n1\r\n",
       [] {
         // The folders /x/, /y/ and /z/ of the file are ignored in favour of those derived from
         // the archive. The archive is written without its final slash, which is added before the
         // others are built from it.
         EXPECT_EQ(ModoCartelle, 1);
         EXPECT_EQ(DirPrimaNota, QStringLiteral("/a/Arch/"));
         EXPECT_EQ(DirPdf, QStringLiteral("/a/Arch/DocPdf"));
         EXPECT_EQ(DirFattureElettroniche, QStringLiteral("/a/Arch/Xml"));
       }},
  };
  // The modes are checked through the whole load, although this test writes no qoSys.dat: the
  // result is true because the folder file is there.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviDirSys(c.file);
    EXPECT_TRUE(LoadDatiSistema());
    c.controlla();
  }
}

TEST_F(SystemSettingsTest, FolderFileOfFiveLinesCreatesTheXmlFolder) {
  // Placed under DirDati so that the folder made on disk stays inside the test environment.
  const QString archivi = DirDati + QStringLiteral("/Arch5/");
  // Five lines end with the printer folder, empty here, so the lines of the electronic invoices
  // and of the mode do not exist. Loading must derive the first from the archive and also create
  // it, as the second check asks of the disk.
  ScriviDirSys((archivi + "\r\n" + archivi + "\r\n" + archivi + "DocPdf\r\n/a/\r\n\r\n").toUtf8());
  LoadDatiSistema();
  EXPECT_EQ(DirFattureElettroniche, archivi + QStringLiteral("Xml"));
  EXPECT_TRUE(QFileInfo(archivi + QStringLiteral("Xml")).isDir());
}

TEST_F(SystemSettingsTest, FolderFileMissingOrOnlyItsOldCopyLeavesTheFolders) {
  // Gives the folders known values, all under /base/, so that any later change by a load can be
  // seen.
  ImpostaCartelleBase(QStringLiteral("/base/"));
  EXPECT_FALSE(LoadDatiSistema());
  EXPECT_EQ(DirPrimaNota, QStringLiteral("/base/"));
  EXPECT_EQ(DirPdf, QStringLiteral("/base/DocPdf"));

  // An empty folder file holds nothing to take.
  ScriviDirSys("");
  // An empty file counts as found, so the result is true, but the folders keep their values and
  // are not emptied.
  EXPECT_TRUE(LoadDatiSistema());
  EXPECT_EQ(DirFattureElettroniche, QStringLiteral("/base/Xml"));
  QFile::remove(FileDir());

  // The old copy is complete and in mode 2, so it would change every folder if it were used. The
  // load must still fail and leave /base/ in place: the copy is not taken up by itself.
  ScriviFile(DirDati + QStringLiteral("/3Dir_Sys.Old"),
             "/old/\r\n/old/\r\n/old/\r\n/old/\r\n\r\n/old/\r\n2\r\n");
  EXPECT_FALSE(LoadDatiSistema());
  EXPECT_EQ(DirArchivi, QStringLiteral("/base/"));
}

TEST_F(SystemSettingsTest, NamedFileReadsOnlyThatFile) {
  const QString altro = DirTmp + QStringLiteral("/altro.dat");
  QList<QByteArray> r = RigheGolden();
  // Makes the first line unreadable as a number, to show that it keeps its default of 1 while the
  // other lines are still taken from the named file.
  r[0] = "bad";
  ScriviFile(altro, UnisciRighe(r));
  // A folder file that a plain load would read; the archive folder must stay as it was, which
  // shows that a load with a name leaves it alone.
  ScriviDirSys("/non/letta/\r\n");
  const QString archivi = DirArchivi;

  EXPECT_TRUE(LoadDatiSistema(altro));

  ControllaValoriGolden(2, 449);
  EXPECT_EQ(SeparatoreMigliaia, 1);
  EXPECT_EQ(DirArchivi, archivi);
  // Bad numbers of an imported file are not reported; a missing one is not warned about.
  EXPECT_TRUE(test::Porta().messaggi.empty())
      << test::Porta().testiMostrati().join('\n').toStdString();
  // With a name, the result tells whether that file was found, and it is left to the caller to say
  // something about it.
  EXPECT_FALSE(LoadDatiSistema(DirTmp + QStringLiteral("/manca.dat")));
  EXPECT_TRUE(test::Porta().messaggi.empty());
}

TEST_F(SystemSettingsTest, SaveThatCannotWriteIsReportedAndTheFolderFileIsStillWritten) {
  // A folder with the name of the file cannot be opened for writing, which makes the save fail for
  // any user, whatever the permissions.
  ASSERT_TRUE(QDir().mkpath(FileSys()));  // a folder where the file should be

  EXPECT_FALSE(SaveDatiSistema());

  EXPECT_FALSE(test::Porta().messaggi.empty());
  // The failure of the first file must not stop the second: the save goes on to 3Dir_Sys.dat and
  // still returns false.
  EXPECT_TRUE(QFileInfo(FileDir()).isFile());
}

TEST_F(SystemSettingsTest, DamagedFileKeepsItsSafetyCopyEvenWhenTheFolderFileIsSound) {
  const QByteArray buono = UnisciRighe(RigheGolden());
  ScriviFile(DirSys + QStringLiteral("/qoSys.Old"), buono);
  const char danneggiato[] = "1\r\n\0\0\0garbage";
  // The length is given because the data holds null bytes: without it the array would end after
  // the first line. One is taken off so that the closing null of the literal is not written.
  ScriviFile(FileSys(), QByteArray(danneggiato, sizeof danneggiato - 1));
  ScriviDirSys(LeggiFile(test::PercorsoFixture(QStringLiteral("settings_3dirsys_golden.dat"))));

  // The folder file is sound, so the result of this load says nothing about the damage to
  // qoSys.dat. The save must go by the state of the settings file itself, or it would replace the
  // good copy with the damaged file.
  LoadDatiSistema();
  SaveDatiSistema();

  EXPECT_EQ(LeggiFile(DirSys + QStringLiteral("/qoSys.Old")), buono);
}

// The settings file fits in the write buffer, so a full disk meets the save only when it is
// flushed: the save must fail and leave the file, and its safety copy, as they were.
TEST_F(SystemSettingsTest, FullDiskFailsTheSaveAndLeavesTheFilesAsTheyWere) {
  ScriviQoSys();
  ScriviDirSys(LeggiFile(test::PercorsoFixture(QStringLiteral("settings_3dirsys_golden.dat"))));
  LoadDatiSistema();
  // The first save makes a safety copy only from a file that was opened properly, so without this
  // the test would have no copy to protect.
  ASSERT_TRUE(FileSistemaApertoOk);
  ASSERT_TRUE(SaveDatiSistema());  // makes the safety copy of the golden file
  // Loads the file just saved, so the settings in memory and the files on disk agree before the
  // state to be kept is recorded.
  LoadDatiSistema();
  const QByteArray file = LeggiFile(FileSys());
  const QByteArray copia = LeggiFile(DirSys + QStringLiteral("/qoSys.Old"));
  const QByteArray cartelle = LeggiFile(FileDir());
  // Keeps the condition of the test true: if the file grew beyond the buffer, the write would fail
  // earlier and the flush would no longer be what is tested.
  ASSERT_LT(file.size(), 16 * 1024);
  CodMovIncassi = QStringLiteral("CAMBIATO");
  test::Porta().messaggi.clear();

  // Starts as true and is declared outside the block, so that only the failed save can make it
  // false and it can still be checked afterwards.
  bool salvato = true;
  {
    // The disk is full only as long as this object lives. The block ends before the files are read
    // back, so the checks run under normal conditions.
    test::DiscoPieno disco(100);
    salvato = SaveDatiSistema();
  }

  EXPECT_FALSE(salvato);
  // All three files are compared byte for byte. The folder file must be unchanged too, and the
  // user must be told: a save that fails without a message would look like a good one.
  EXPECT_EQ(LeggiFile(FileSys()), file);
  EXPECT_EQ(LeggiFile(DirSys + QStringLiteral("/qoSys.Old")), copia);
  EXPECT_EQ(LeggiFile(FileDir()), cartelle);
  EXPECT_FALSE(test::Porta().messaggi.empty());
}

}  // namespace
}  // namespace qo
