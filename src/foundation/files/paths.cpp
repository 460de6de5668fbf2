#include "foundation/files/paths.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace qo {

namespace {

QString DueCifre(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A folder setting as it is used: converted from its Windows form, resolved against the
// data folder when relative, the fall-back when blank.
QString CartellaImpostata(const QString& impostazione, const QString& seVuota) {
  if (TestoVuoto(impostazione)) return seVuota;
  return RisolviCartellaRelativa(ConvertiPercorsoWindows(impostazione));
}

QString CartellaHelp() {
  return PercorsoInCartella(DirAltri, QStringLiteral("Help"));
}
QString CartellaHelpP() {
  return PercorsoInCartella(DirAltri, QStringLiteral("Help_p"));
}

// The first entry matching a name or a mask ("*", "?" in the name part), letter case
// ignored as on the Windows folders the data come from; sorted by name, so that "first"
// does not depend on the file system.
QFileInfoList VociTrovate(const QString& maschera, QDir::Filters filtri) {
  if (TestoVuoto(maschera)) return {};
  const QString m = ConvertiPercorsoWindows(maschera);
  const QString nome = NomeFileSenzaCartella(m);
  if (nome.isEmpty()) return {};
  QString cartella = CartellaFile(m);
  if (cartella.isEmpty()) cartella = QStringLiteral(".");
  const QDir dir(platform::TrovaPercorso(cartella));
  return dir.entryInfoList({nome}, filtri | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QFileInfo PrimoFileDi(const QString& maschera) {
  const QFileInfoList voci = VociTrovate(maschera, QDir::Files | QDir::Hidden | QDir::System);
  return voci.isEmpty() ? QFileInfo() : voci.first();
}

QString NomeAppuntiScambio(const QString& nome) {
  return PosizioneEstensione(nome) < 0 ? nome + QStringLiteral(".tmp") : nome;
}

}  // namespace

QString ConvertiPercorsoWindows(const QString& percorso) {
  QString p = PulisciTesto(percorso);
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

void CartellaArchivi(QString& cartella) {
  cartella = CartellaImpostata(DirArchivi, DirDati);
}
QString CartellaArchivi() {
  QString c;
  CartellaArchivi(c);
  return c;
}
void CartellaArchiviDati(QString& cartella) {
  CartellaArchivi(cartella);
}
QString CartellaArchiviDati() {
  return CartellaArchivi();
}

void PercorsoArchivi(const QString& nome, QString& percorso) {
  percorso = PercorsoInCartella(CartellaArchivi(), nome);
}
QString PercorsoArchivi(const QString& nome) {
  QString p;
  PercorsoArchivi(nome, p);
  return p;
}

void CartellaScambio(QString& cartella) {
  cartella = CartellaImpostata(DirScambio, DirDati);
}
QString CartellaScambio() {
  QString c;
  CartellaScambio(c);
  return c;
}

void PercorsoScambio(const QString& nome, QString& percorso) {
  percorso = PercorsoInCartella(CartellaScambio(), nome);
}
QString PercorsoScambio(const QString& nome) {
  QString p;
  PercorsoScambio(nome, p);
  return p;
}

void CartellaCopiaDocumenti(QString& cartella) {
  cartella = CartellaScambioCopieOk ? CartellaScambio() : CartellaArchivi();
}
QString CartellaCopiaDocumenti() {
  QString c;
  CartellaCopiaDocumenti(c);
  return c;
}

void CartellaUscitaDocumenti(QString& cartella) {
  cartella = CartellaImpostata(UltimaCartellaUscitaDoc, CartellaScambio());
}
QString CartellaUscitaDocumenti() {
  QString c;
  CartellaUscitaDocumenti(c);
  return c;
}

void CartellaEsportazioneDocumenti(QString& cartella) {
  cartella = CartellaImpostata(EsportaCartella, CartellaScambio());
}
QString CartellaEsportazioneDocumenti() {
  QString c;
  CartellaEsportazioneDocumenti(c);
  return c;
}

void CartellaModuli(QString& cartella) {
  cartella = CartellaModuliPresente ? DirModuli : CartellaArchivi();
}
QString CartellaModuli() {
  QString c;
  CartellaModuli(c);
  return c;
}

void PercorsoHelp(const QString& nome, QString& percorso) {
  percorso = PercorsoInCartella(CartellaHelp(), nome);
}
QString PercorsoHelp(const QString& nome) {
  QString p;
  PercorsoHelp(nome, p);
  return p;
}
void PercorsoHelpP(const QString& nome, QString& percorso) {
  percorso = PercorsoInCartella(CartellaHelpP(), nome);
}
QString PercorsoHelpP(const QString& nome) {
  QString p;
  PercorsoHelpP(nome, p);
  return p;
}

void NomeFileNumerato(const QString& nome, int numero, QString& risultato) {
  risultato = nome + DueCifre(numero) + QStringLiteral(".rtf");
}
QString NomeFileNumerato(const QString& nome, int numero) {
  QString r;
  NomeFileNumerato(nome, numero, r);
  return r;
}
void PercorsoHelpRtf(const QString& nome, int numero, QString& percorso) {
  percorso = PercorsoHelp(NomeFileNumerato(nome, numero));
}
QString PercorsoHelpRtf(const QString& nome, int numero) {
  QString p;
  PercorsoHelpRtf(nome, numero, p);
  return p;
}

void PercorsoMemoCercaSys(int tipo, QString& percorso) {
  QString prefisso;
  switch (tipo) {
    case 1:
      prefisso = QStringLiteral("SysFat_");
      break;
    case 2:
      prefisso = QStringLiteral("SysDet_");
      break;
    case 3:
      prefisso = QStringLiteral("DatSyS_");
      break;
    case 4:
      prefisso = QStringLiteral("SysArc_");
      break;
    default:
      break;
  }
  percorso = PercorsoHelpP(QStringLiteral("Memo_Cerca_") + prefisso + QStringLiteral("Q_") +
                           QStringLiteral("SyS.txt"));
}
QString PercorsoMemoCercaSys(int tipo) {
  QString p;
  PercorsoMemoCercaSys(tipo, p);
  return p;
}

void PercorsoDGrafico(QString& percorso) {
  percorso = PercorsoFileTmp(FileDGrafico);
}
QString PercorsoDGrafico() {
  QString p;
  PercorsoDGrafico(p);
  return p;
}
void PercorsoStGraf(QString& percorso) {
  percorso = PercorsoFileTmp(FileStGraf);
}
QString PercorsoStGraf() {
  QString p;
  PercorsoStGraf(p);
  return p;
}
void PercorsoNoteStGraf(QChar lettera, QString& percorso) {
  percorso = PercorsoFileTmp(QStringLiteral("Note") + lettera + FileStGraf);
}
QString PercorsoNoteStGraf(QChar lettera) {
  QString p;
  PercorsoNoteStGraf(lettera, p);
  return p;
}
void PercorsoPassTelFil(QString& percorso) {
  percorso = PercorsoArchivi(FilePassTelFil);
}
QString PercorsoPassTelFil() {
  QString p;
  PercorsoPassTelFil(p);
  return p;
}

void IndiceVersioneFETesto(QString& testo) {
  testo = QString::number(VersioneFatturaPa);
}
QString IndiceVersioneFETesto() {
  QString t;
  IndiceVersioneFETesto(t);
  return t;
}

void NomePdfFormatoFattura(bool semplificata, QString& nome) {
  if (semplificata) {
    nome = FileFormatoFatturaSemplificata;
    return;
  }
  const QString indice = IndiceVersioneFETesto();
  nome = QStringLiteral("Formato_FatturaPA") +
         (indice == QStringLiteral("0") ? QString() : indice) + QStringLiteral(".pdf");
}
QString NomePdfFormatoFattura(bool semplificata) {
  QString n;
  NomePdfFormatoFattura(semplificata, n);
  return n;
}

void SuffissoAzienda(bool conSuffisso, QString& testo) {
  testo = (conSuffisso && NumeroAzienda > 0) ? QLatin1Char('_') + DueCifre(NumeroAzienda + 1)
                                             : QString();
}
QString SuffissoAzienda(bool conSuffisso) {
  QString t;
  SuffissoAzienda(conSuffisso, t);
  return t;
}
void SuffissoAziendaSys(QString& testo) {
  SuffissoAzienda(CartelleConNumeroAziendaOk, testo);
}
QString SuffissoAziendaSys() {
  QString t;
  SuffissoAziendaSys(t);
  return t;
}
void SuffissoAziendaDati(QString& testo) {
  SuffissoAzienda(!StessaPersonalizzazioneOk, testo);
}
QString SuffissoAziendaDati() {
  QString t;
  SuffissoAziendaDati(t);
  return t;
}

void EstensioneConPunto(const QString& estensione, QString& risultato) {
  risultato = estensione.contains(QLatin1Char('.')) ? estensione : QLatin1Char('.') + estensione;
}
QString EstensioneConPunto(const QString& estensione) {
  QString r;
  EstensioneConPunto(estensione, r);
  return r;
}

void PercorsoFileSysAzienda(const QString& nome, const QString& estensione, QString& percorso) {
  percorso = PercorsoFileSys(nome + SuffissoAziendaDati() + EstensioneConPunto(estensione));
}
QString PercorsoFileSysAzienda(const QString& nome, const QString& estensione) {
  QString p;
  PercorsoFileSysAzienda(nome, estensione, p);
  return p;
}
void PercorsoFileSistema(const QString& nome, const QString& estensione, QString& percorso) {
  PercorsoFileSysAzienda(nome, estensione, percorso);
}
QString PercorsoFileSistema(const QString& nome, const QString& estensione) {
  return PercorsoFileSysAzienda(nome, estensione);
}

void PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione, QString& percorso) {
  percorso = PercorsoInCartella(CartellaSysUtente(),
                                nome + SuffissoAziendaDati() + EstensioneConPunto(estensione));
}
QString PercorsoFileUtenteAzienda(const QString& nome, const QString& estensione) {
  QString p;
  PercorsoFileUtenteAzienda(nome, estensione, p);
  return p;
}
void PercorsoFileAzienda(const QString& nome, const QString& estensione, QString& percorso) {
  PercorsoFileUtenteAzienda(nome, estensione, percorso);
}
QString PercorsoFileAzienda(const QString& nome, const QString& estensione) {
  return PercorsoFileUtenteAzienda(nome, estensione);
}

bool UtenteConCartella() {
  return PersonalizzaPerUtenteOk && GestioneUtentiAttiva && NumUtenteAttivo > 0;
}

void CartellaUtente(QString& cartella) {
  cartella = PercorsoArchivi(QStringLiteral("Ut_") + DueCifre(NumUtenteAttivo));
}
QString CartellaUtente() {
  QString c;
  CartellaUtente(c);
  return c;
}
void CartellaSysUtente(QString& cartella) {
  cartella = UtenteConCartella() ? CartellaUtente() : CartellaSistema();
}
QString CartellaSysUtente() {
  QString c;
  CartellaSysUtente(c);
  return c;
}
void CartellaDatiUtente(QString& cartella) {
  cartella = UtenteConCartella() ? CartellaUtente() : CartellaOData(DirDati);
}
QString CartellaDatiUtente() {
  QString c;
  CartellaDatiUtente(c);
  return c;
}
void PercorsoSysUtente(const QString& nome, QString& percorso) {
  percorso = PercorsoInCartella(CartellaSysUtente(), nome);
}
QString PercorsoSysUtente(const QString& nome) {
  QString p;
  PercorsoSysUtente(nome, p);
  return p;
}

void SuffissoPostazione(QString& testo) {
  const int massimo = NumPostazioni < 1 ? 1 : NumPostazioni;
  testo = QLatin1Char('_') + DueCifre(qBound(1, NumPostazione, massimo));
}
QString SuffissoPostazione() {
  QString t;
  SuffissoPostazione(t);
  return t;
}

void EtichettaAzienda(QString& testo) {
  testo = TestoVuoto(NomeAzienda) ? QString() : QStringLiteral("Azienda: ") + NomeAzienda;
}
QString EtichettaAzienda() {
  QString t;
  EtichettaAzienda(t);
  return t;
}

void PercorsoRelativoBackup(const QString& nome, QString& percorso) {
  if (!nome.startsWith(QLatin1Char('.'))) {
    percorso = ConvertiPercorsoWindows(nome);
    return;
  }
  // ".Salva1" of the second company: "Salva1_02" in the Backup folder.
  const QString resto = (nome + SuffissoAziendaSys()).mid(1);
  percorso = PercorsoInCartella(DirBackup, resto);
}
QString PercorsoRelativoBackup(const QString& nome) {
  QString p;
  PercorsoRelativoBackup(nome, p);
  return p;
}

bool CreaCartellaSeManca(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  const QString c = ConvertiPercorsoWindows(cartella);
  if (QFileInfo(c).isDir()) return true;
  return QDir().mkpath(c);
}

bool ControllaCartella(const QString& cartella, const QString& descrizione) {
  if (TestoVuoto(cartella)) return true;
  const QString risolta = RisolviCartellaRelativa(ConvertiPercorsoWindows(cartella));
  const QString descr = descrizione.isEmpty() ? QStringLiteral("di lavoro") : descrizione;
  if (QFileInfo(platform::TrovaPercorso(risolta)).isDir()) return true;
  return ConfermaTreParti(QStringLiteral("Cartella ") + descr + QStringLiteral(" non trovata"),
                          QStringLiteral(" [") + risolta + QLatin1Char(']'),
                          QStringLiteral(" Continuo"));
}

bool ControllaCartellaFE() {
  if (!ModoRete) return true;
  const QString attesa = QDir::cleanPath(PercorsoCompleto(
      PercorsoSottocartella(CartellaArchivi(), QStringLiteral("Xml")), QStringLiteral("X.DAT")));
  QString attuale;
  if (TestoNonVuoto(DirFattureElettroniche))
    attuale = QDir::cleanPath(
        PercorsoCompleto(ConvertiPercorsoWindows(DirFattureElettroniche), QStringLiteral("X.DAT")));
  if (!attuale.isEmpty() && PulisciTesto(attuale).toUpper() == PulisciTesto(attesa).toUpper())
    return true;
  // On Linux letter case matters in paths, so they are shown as they are.
  return ConfermaTreParti(
      QStringLiteral("Cartella Fatture Elettroniche inesatta"),
      QStringLiteral(" [") + attuale + QStringLiteral("] <> [") + attesa + QLatin1Char(']'),
      QStringLiteral(" Continuo"));
}

bool ControllaCartelleDati() {
  return ControllaCartella(DirArchivi, QStringLiteral("di lavoro")) &&
         ControllaCartella(DirPrimaNota, QStringLiteral("di lavoro")) &&
         ControllaCartella(DirPdf, QStringLiteral("documenti PDF")) &&
         ControllaCartella(DirScambio, QStringLiteral("di Scambio")) &&
         ControllaCartella(DirFattureElettroniche, QStringLiteral("per le Fatture Elettroniche")) &&
         ControllaCartellaFE() && ControllaCartella(DirFilconad, QStringLiteral("FILCONAD"));
}

void AggiungiBarra(const QString& cartella, QString& risultato) {
  risultato = cartella;
  risultato.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!risultato.isEmpty() && !risultato.endsWith(QLatin1Char('/'))) risultato += QLatin1Char('/');
}
QString AggiungiBarra(const QString& cartella) {
  QString r;
  AggiungiBarra(cartella, r);
  return r;
}

void CartellaNormalizzata(const QString& cartella, QString& risultato) {
  AggiungiBarra(PulisciTesto(cartella).toUpper(), risultato);
}
QString CartellaNormalizzata(const QString& cartella) {
  QString r;
  CartellaNormalizzata(cartella, r);
  return r;
}

void NomeFileVisualizza(const QString& percorsoFile, const QString& tipo, QString& percorso) {
  QString t = tipo;
  // The kind becomes part of a file name: it must not carry folders.
  t.replace(QLatin1Char('/'), QLatin1Char('_'));
  t.replace(QLatin1Char('\\'), QLatin1Char('_'));
  const QString nome = QStringLiteral("Visualizza_") +
                       (TestoVuoto(t) ? QString() : t + QStringLiteral(" _")) +
                       NomeFileNudo(NomeFileSenzaCartella(percorsoFile)) + QStringLiteral(".html");
  percorso = PercorsoInCartella(CartellaFile(percorsoFile), nome);
}
QString NomeFileVisualizza(const QString& percorsoFile, const QString& tipo) {
  QString p;
  NomeFileVisualizza(percorsoFile, tipo, p);
  return p;
}

qint64 DimensioneFile(const QString& nomeOMaschera) {
  const QFileInfo f = PrimoFileDi(nomeOMaschera);
  return f.exists() ? f.size() : 0;
}

QDateTime DataFile(const QString& nomeOMaschera) {
  const QFileInfo f = PrimoFileDi(nomeOMaschera);
  return f.exists() ? f.lastModified() : QDateTime();
}

QDateTime DataOraFile(const QString& nomeOMaschera) {
  return DataFile(nomeOMaschera);
}

void DataFileTesto(const QString& nome, QString& testo) {
  const QDateTime d = DataFile(nome);
  testo = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString DataFileTesto(const QString& nome) {
  QString t;
  DataFileTesto(nome, t);
  return t;
}

void PrimoFileTrovato(const QString& maschera, QString& nome) {
  nome.clear();
  for (const QFileInfo& f : VociTrovate(maschera, QDir::AllEntries | QDir::Hidden | QDir::System))
    if (f.fileName().size() > 3) {
      nome = f.fileName();
      return;
    }
}
QString PrimoFileTrovato(const QString& maschera) {
  QString n;
  PrimoFileTrovato(maschera, n);
  return n;
}

void PrimoFileOppure(const QString& maschera, const QString& predefinito, QString& nome) {
  const QFileInfoList voci = VociTrovate(maschera, QDir::AllEntries | QDir::Hidden | QDir::System);
  nome = voci.isEmpty() ? predefinito : voci.first().fileName();
}
QString PrimoFileOppure(const QString& maschera, const QString& predefinito) {
  QString n;
  PrimoFileOppure(maschera, predefinito, n);
  return n;
}

bool LoadDaAppuntiGlob(QString& testo, const QString& percorso) {
  testo.clear();
  if (ProgrammaDaChiudere) return false;
  QStringList righe;
  platform::LeggiRigheTesto(percorso, righe);
  if (!ControllaIOLettura(QStringLiteral("LoadDaAppuntiGlob->") + percorso)) return false;
  if (!righe.isEmpty()) testo = righe.first();
  return true;
}

void SaveInAppuntiGlob(const QString& testo, const QString& percorso) {
  platform::SalvaRigheTesto(percorso, {testo});
  ControllaIOScrittura();
}

bool LeggiAppuntiScambio(QString& testo, const QString& nome) {
  return LoadDaAppuntiGlob(testo, PercorsoScambio(NomeAppuntiScambio(nome)));
}

void TestoAppuntiScambio(const QString& nome, QString& testo) {
  if (!LeggiAppuntiScambio(testo, nome)) testo.clear();
}
QString TestoAppuntiScambio(const QString& nome) {
  QString t;
  TestoAppuntiScambio(nome, t);
  return t;
}

void ScriviAppuntiScambio(const QString& testo, const QString& nome) {
  SaveInAppuntiGlob(testo, PercorsoScambio(NomeAppuntiScambio(nome)));
}

}  // namespace qo
