# WorkerClient: the page's service worker fetches the same files from the APK as the page does (AssetServer).
.class final Lcom/skyvane/game/WorkerClient;
.super Landroid/webkit/ServiceWorkerClient;

.field private final assets:Landroid/content/res/AssetManager;

.method constructor <init>(Landroid/content/res/AssetManager;)V
    .locals 0
    invoke-direct {p0}, Landroid/webkit/ServiceWorkerClient;-><init>()V
    iput-object p1, p0, Lcom/skyvane/game/WorkerClient;->assets:Landroid/content/res/AssetManager;
    return-void
.end method

.method public shouldInterceptRequest(Landroid/webkit/WebResourceRequest;)Landroid/webkit/WebResourceResponse;
    .locals 2
    iget-object v0, p0, Lcom/skyvane/game/WorkerClient;->assets:Landroid/content/res/AssetManager;
    invoke-interface {p1}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v1
    invoke-static {v0, v1}, Lcom/skyvane/game/AssetServer;->answer(Landroid/content/res/AssetManager;Landroid/net/Uri;)Landroid/webkit/WebResourceResponse;
    move-result-object v0
    return-object v0
.end method
