# PageClient: the page's requests are answered from the APK's assets (AssetServer); a link to anywhere else
# opens in the phone's browser, so the WebView - and the SkyvaneAndroid bridge in it - only ever shows the game.
.class final Lcom/skyvane/game/PageClient;
.super Landroid/webkit/WebViewClient;

.field private final activity:Landroid/app/Activity;
.field private final assets:Landroid/content/res/AssetManager;

.method constructor <init>(Landroid/app/Activity;Landroid/content/res/AssetManager;)V
    .locals 0
    invoke-direct {p0}, Landroid/webkit/WebViewClient;-><init>()V
    iput-object p1, p0, Lcom/skyvane/game/PageClient;->activity:Landroid/app/Activity;
    iput-object p2, p0, Lcom/skyvane/game/PageClient;->assets:Landroid/content/res/AssetManager;
    return-void
.end method

# Called on a WebView thread for every request, the page itself included.
.method public shouldInterceptRequest(Landroid/webkit/WebView;Landroid/webkit/WebResourceRequest;)Landroid/webkit/WebResourceResponse;
    .locals 2
    iget-object v0, p0, Lcom/skyvane/game/PageClient;->assets:Landroid/content/res/AssetManager;
    invoke-interface {p2}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v1
    invoke-static {v0, v1}, Lcom/skyvane/game/AssetServer;->answer(Landroid/content/res/AssetManager;Landroid/net/Uri;)Landroid/webkit/WebResourceResponse;
    move-result-object v0
    return-object v0
.end method

# Navigation inside the game's origin goes ahead; an http(s) link elsewhere goes to the browser (the authors
# screen's links); any other scheme is refused.
.method public shouldOverrideUrlLoading(Landroid/webkit/WebView;Landroid/webkit/WebResourceRequest;)Z
    .locals 4
    invoke-interface {p2}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v0
    invoke-static {v0}, Lcom/skyvane/game/AssetServer;->isGame(Landroid/net/Uri;)Z
    move-result v1
    if-eqz v1, :elsewhere
    const/4 v1, 0x0
    return v1

    :elsewhere
    invoke-virtual {v0}, Landroid/net/Uri;->getScheme()Ljava/lang/String;
    move-result-object v1
    const-string v2, "https"
    invoke-virtual {v2, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v2
    if-nez v2, :open
    const-string v2, "http"
    invoke-virtual {v2, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v2
    if-eqz v2, :refused

    :open
    new-instance v1, Landroid/content/Intent;
    const-string v2, "android.intent.action.VIEW"
    invoke-direct {v1, v2, v0}, Landroid/content/Intent;-><init>(Ljava/lang/String;Landroid/net/Uri;)V
    :try_start
    iget-object v2, p0, Lcom/skyvane/game/PageClient;->activity:Landroid/app/Activity;
    invoke-virtual {v2, v1}, Landroid/app/Activity;->startActivity(Landroid/content/Intent;)V
    :try_end
    .catch Landroid/content/ActivityNotFoundException; {:try_start .. :try_end} :refused

    :refused
    const/4 v1, 0x1
    return v1
.end method
